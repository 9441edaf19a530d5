/*
 * A linear-probing hash table in which key 0 marks an empty bucket. Lookup, insert and erase all
 * go through Locate, whose loop ends only if some bucket is empty and whose wrap-around needs a
 * power-of-two bucket count. Grow keeps the second rule by doubling from 64, and FindOrInsert the
 * first by growing before the table passes half full.
 */
#include "engine/tween/TweenTargetIndex.h"

#include "engine/core/Assert.h"

namespace engine {

std::size_t TweenTargetIndex::Home(std::uint64_t key) const {
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (buckets_.size() - 1);
}

std::size_t TweenTargetIndex::Locate(std::uint64_t key) const {
  const std::size_t mask = buckets_.size() - 1;
  std::size_t i = Home(key);
  while (buckets_[i].key != 0 && buckets_[i].key != key) i = (i + 1) & mask;
  return i;
}

TweenTargetIndex::Entry* TweenTargetIndex::Find(ObjectId id) {
  // Before the first insert there are no buckets, and the mask in Locate would wrap around.
  if (size_ == 0) return nullptr;
  Entry& e = buckets_[Locate(id.Packed())];
  return e.key != 0 ? &e : nullptr;
}

const TweenTargetIndex::Entry* TweenTargetIndex::Find(ObjectId id) const {
  return const_cast<TweenTargetIndex*>(this)->Find(id);
}

TweenTargetIndex::Entry& TweenTargetIndex::FindOrInsert(ObjectId id) {
  ENGINE_ASSERT(static_cast<bool>(id), "tween target without an object id");
  // With 64 buckets, a call at 32 entries doubles the table, since 33 * 2 exceeds 64.
  if ((size_ + 1) * 2 > buckets_.size()) Grow();
  Entry& e = buckets_[Locate(id.Packed())];
  if (e.key == 0) {
    e = Entry{id.Packed(), kNone, kNone};
    ++size_;
  }
  return e;
}

void TweenTargetIndex::Erase(ObjectId id) {
  if (size_ == 0) return;
  const std::size_t mask = buckets_.size() - 1;
  std::size_t hole = Locate(id.Packed());
  if (buckets_[hole].key == 0) return;
  buckets_[hole] = Entry{};
  --size_;
  // Backward-shift deletion: pull later entries of the probe run into the hole when their home allows it,
  // so that lookups never need tombstones.
  for (std::size_t j = (hole + 1) & mask; buckets_[j].key != 0; j = (j + 1) & mask) {
    const std::size_t home = Home(buckets_[j].key);
    // True when home lies cyclically after the hole and up to j, so the entry must stay. With hole
    // 62 and j 1, home 63 stays, while home 62 moves.
    const bool homeInRange = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
    if (homeInRange) continue;
    buckets_[hole] = buckets_[j];
    buckets_[j] = Entry{};
    hole = j;
  }
}

void TweenTargetIndex::Clear() {
  for (Entry& e : buckets_) e = Entry{};
  size_ = 0;
}

void TweenTargetIndex::Grow() {
  std::vector<Entry> old;
  old.swap(buckets_);
  buckets_.assign(old.empty() ? 64 : old.size() * 2, Entry{});
  for (const Entry& e : old) {
    if (e.key != 0) buckets_[Locate(e.key)] = e;
  }
}

}  // namespace engine
