// The wall-clock time the frame commits record, so that a later start knows how long the game was closed.
#include <cstdint>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsFrameSystem.h"

namespace {

using engine::Prefs;
using engine::PrefsFrameSystem;

constexpr const char* kKey = "LastFrameClock";
constexpr float kFrame = 1.0f / 60.0f;

class PrefsWallClock : public ::testing::Test {
 protected:
  // The store is put in place before the world exists and stays until after it is gone, because
  // the frame system reads and writes through the static Prefs.
  PrefsWallClock() {
    Prefs::Use(&store_);
    world_.emplace();
    // The clock is a callback that reads now_ through `this`, so a test moves time just by
    // changing now_ and no real time passes.
    world_->GetSystem<PrefsFrameSystem>().RecordWallClock(kKey, [this] { return now_; });
  }
  ~PrefsWallClock() override {
    // The world goes first: its end records one last time, which needs the store still in use.
    // Only then is Prefs detached from store_, which is about to be destroyed.
    world_.reset();
    Prefs::Use(nullptr);
  }
  std::optional<std::int64_t> Stored() const { return PrefsFrameSystem::ReadWallClock(kKey); }

  engine::MemoryPrefsStore store_;
  std::optional<engine::World> world_;
  std::int64_t now_ = 1'800'000'000'000;
};

TEST_F(PrefsWallClock, EveryFrameThatWritesAlsoRecordsTheClock) {
  for (int frame = 0; frame < 5; ++frame) {
    now_ += 16;
    Prefs::SetInt("money", frame);
    world_->Tick(kFrame);
    EXPECT_EQ(Stored(), now_) << "frame " << frame;
  }
}

TEST_F(PrefsWallClock, FramesWithoutWritesRecordItAtMostOnceASecond) {
  world_->Tick(kFrame);
  ASSERT_EQ(Stored(), now_);
  const std::int64_t first = now_;
  // One millisecond short of the idle period, so the first time must stand. The single millisecond
  // added below makes the gap exactly kIdleRecordMs, which already counts as due.
  now_ += PrefsFrameSystem::kIdleRecordMs - 1;
  world_->Tick(kFrame);
  EXPECT_EQ(Stored(), first);
  now_ += 1;
  world_->Tick(kFrame);
  EXPECT_EQ(Stored(), now_);
}

TEST_F(PrefsWallClock, AClockThatWentBackIsRecordedAtOnce) {
  world_->Tick(kFrame);
  // The gap to the recorded time is now -60000 ms. A plain "has the period passed" test would hold
  // back until the clock had caught up again.
  now_ -= 60'000;
  world_->Tick(kFrame);
  EXPECT_EQ(Stored(), now_);
}

TEST_F(PrefsWallClock, TheWorldsEndRecordsTheTimeItEnded) {
  world_->Tick(kFrame);
  now_ += 200;
  // No frame runs after the last 200 ms, so the stored time can only match if destroying the world
  // records it.
  world_.reset();
  EXPECT_EQ(Stored(), now_);
}

TEST_F(PrefsWallClock, AnEmptyClockStopsTheRecording) {
  // This replaces the clock given by the fixture. The write and the tick below would otherwise
  // record a time, as the first test shows.
  world_->GetSystem<PrefsFrameSystem>().RecordWallClock(kKey, {});
  Prefs::SetInt("money", 1);
  world_->Tick(kFrame);
  EXPECT_FALSE(store_.HasKey(kKey));
}

TEST(PrefsWallClockRead, OnlyAWholeNumberReadsAsATime) {
  engine::MemoryPrefsStore store;
  Prefs::Use(&store);
  EXPECT_EQ(PrefsFrameSystem::ReadWallClock(kKey), std::nullopt) << "missing";
  // The last text has more digits than a 64-bit integer can hold (its maximum has 19), so overflow
  // must read as missing and not as a clamped number.
  for (const char* bad : {"", "12ab", "1.5", " 12", "99999999999999999999999"}) {
    store.SetString(kKey, bad);
    EXPECT_EQ(PrefsFrameSystem::ReadWallClock(kKey), std::nullopt) << "'" << bad << "'";
  }
  // The time is kept as a string, as its size needs more than an int. A value stored as an int is
  // therefore not taken for a time, even though 12 is a whole number.
  store.SetInt(kKey, 12);
  EXPECT_EQ(PrefsFrameSystem::ReadWallClock(kKey), std::nullopt) << "an int of another writer";
  store.SetString(kKey, "1800000000123");
  EXPECT_EQ(PrefsFrameSystem::ReadWallClock(kKey), 1'800'000'000'123);
  Prefs::Use(nullptr);
}

}  // namespace
