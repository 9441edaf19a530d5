/*
 * Sorts this step's pairs, drops duplicates and merges them with the last step's to find what
 * changed.
 */
#include "engine/physics/ContactSet.h"

#include <algorithm>

namespace engine {

void ContactSet::EndStep() {
  std::sort(current_.begin(), current_.end());
  current_.erase(std::unique(current_.begin(), current_.end()), current_.end());
  entered_.clear();
  stayed_.clear();
  exited_.clear();
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < previous_.size() || j < current_.size()) {
    // With previous 3, 5 and current 5, 9: 3 exits, 5 stays, 9 enters. Both lists must be sorted
    // and free of duplicates.
    if (j == current_.size() || (i < previous_.size() && previous_[i] < current_[j])) {
      exited_.push_back(previous_[i++]);
    } else if (i == previous_.size() || current_[j] < previous_[i]) {
      entered_.push_back(current_[j++]);
    } else {
      stayed_.push_back(current_[j]);
      ++i;
      ++j;
    }
  }
  previous_.swap(current_);
}

}  // namespace engine
