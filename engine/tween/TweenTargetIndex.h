#pragma once
// Which tweens belong to which target: an open-addressing map from a target's ObjectId to the first and last
// tween of that target's list (the list itself is threaded through the tween slots). Keeps KillTweens
// proportional to the target's own tweens and allocates only when it grows.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class TweenTargetIndex {
 public:
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
  struct Entry {
    std::uint64_t key = 0;  // ObjectId::Packed(); 0 marks an empty bucket (live ids have a generation)
    std::uint32_t head = kNone;
    std::uint32_t tail = kNone;
  };

  // Pointers stay valid until the next FindOrInsert or Erase.
  Entry* Find(ObjectId id);
  const Entry* Find(ObjectId id) const;
  Entry& FindOrInsert(ObjectId id);
  void Erase(ObjectId id);
  void Clear();
  std::size_t Size() const { return size_; }

 private:
  std::size_t Home(std::uint64_t key) const;
  std::size_t Locate(std::uint64_t key) const;  // the bucket holding `key`, or the empty one ending its probe
  void Grow();

  std::vector<Entry> buckets_;
  std::size_t size_ = 0;
};

}  // namespace engine
