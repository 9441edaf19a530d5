/*
 * Runs the target index side by side with a std::unordered_map and requires both to hold the same
 * entries throughout a long run of pseudo-random inserts and erases. A second test covers a fresh
 * entry, erasing an absent id, and clearing. The sequence grows from a fixed start value, so a
 * failure repeats at the same round.
 */
#include "engine/tween/TweenTargetIndex.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::ObjectId;
using engine::TweenTargetIndex;

// Removals in the middle of probe runs are where open addressing goes wrong; a random mix of inserts and
// erases over a few hundred ids makes plenty of them.
ObjectId IdOf(std::uint32_t i) { return ObjectId{i * 64u, 1u + (i % 3u)}; }

TEST(TweenTargetIndexTest, AgreesWithAMapThroughInsertionsAndRemovalsInAnyOrder) {
  TweenTargetIndex index;
  std::unordered_map<std::uint64_t, std::uint32_t> model;
  std::uint32_t state = 12345;
  auto next = [&] { return state = state * 1664525u + 1013904223u; };
  for (int round = 0; round < 20000; ++round) {
    // The low bits of such a generator repeat after short periods, so they are shifted out before
    // the remainder is taken.
    const std::uint32_t i = (next() >> 8) % 700;
    const ObjectId id = IdOf(i);
    if ((next() >> 9) % 3 != 0) {
      index.FindOrInsert(id).head = i;
      model[id.Packed()] = i;
    } else {
      index.Erase(id);
      model.erase(id.Packed());
    }
    if (round % 97 == 0) {
      for (std::uint32_t k = 0; k < 700; ++k) {
        const auto* entry = index.Find(IdOf(k));
        const auto it = model.find(IdOf(k).Packed());
        ASSERT_EQ(entry != nullptr, it != model.end()) << "id " << k << " round " << round;
        if (entry != nullptr) {
          EXPECT_EQ(entry->head, it->second);
        }
      }
      // The lookups cover only the 700 known ids; the size also catches an entry stored twice.
      ASSERT_EQ(index.Size(), model.size());
    }
  }
}

TEST(TweenTargetIndexTest, ANewEntryHasAnEmptyListAndErasingAnAbsentIdDoesNothing) {
  TweenTargetIndex index;
  index.Erase(IdOf(3));
  auto& entry = index.FindOrInsert(IdOf(3));
  EXPECT_EQ(entry.head, TweenTargetIndex::kNone);
  EXPECT_EQ(entry.tail, TweenTargetIndex::kNone);
  index.Erase(IdOf(4));
  EXPECT_EQ(index.Size(), 1u);
  index.Clear();
  EXPECT_EQ(index.Find(IdOf(3)), nullptr);
}

}  // namespace
