/*
 * Formats content errors as readable text and merges error lists, keeping their order and dropping
 * exact repeats.
 */
#include "engine/data/LoadResult.h"

#include <algorithm>

namespace engine {

std::string DataError::ToString() const {
  // With all parts set this gives a.json:12:/nodes/0: message. A line of 0 or an empty pointer is
  // left out together with its colon.
  std::string text = file.empty() ? std::string("<text>") : file;
  if (line > 0) text += ":" + std::to_string(line);
  if (!pointer.empty()) text += ":" + pointer;
  text += ": " + message;
  return text;
}

void LoadResult::Append(const LoadResult& other) {
  // A bad template used in several places is reported once.
  for (const DataError& e : other.errors_) {
    const bool known = std::any_of(errors_.begin(), errors_.end(), [&](const DataError& k) {
      return k.file == e.file && k.pointer == e.pointer && k.line == e.line && k.message == e.message;
    });
    if (!known) errors_.push_back(e);
  }
}

std::string LoadResult::Message() const {
  std::string text;
  for (const DataError& e : errors_) text += e.ToString() + "\n";
  return text;
}

}  // namespace engine
