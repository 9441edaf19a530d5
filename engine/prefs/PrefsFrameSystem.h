#pragma once
// Ties the installed prefs store to the frame: at the end of every frame the frame's writes are committed as
// one unit, and the store's periodic sync is ticked with the time that really passed (a clock's, not the
// frame's: a headless run a thousand times faster than real time would otherwise sync to disk hundreds of
// times a second for nothing, since a power cut is measured in real seconds). The app and the test fixture
// create it (world.GetSystem<PrefsFrameSystem>()) when they install a store.
//
// With RecordWallClock, the commit also stores the time of the frame on a wall clock (milliseconds since the
// Unix epoch, as a decimal string under the given key), so that the next start knows how long the game was
// closed. The clock is injected: the app passes the system clock, or a clock that runs with simulated time
// while it catches up; tests pass a fixed one. The time goes with every commit that carries other writes,
// and on its own at most once per kIdleRecordMs of clock time when a frame wrote nothing, so that an idle
// frame costs no disk write.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/WorldSystem.h"

namespace engine {

class PrefsFrameSystem final : public WorldSystem {
 public:
  using WallClock = std::function<std::int64_t()>;  // milliseconds since the Unix epoch
  static constexpr std::int64_t kIdleRecordMs = 1000;

  explicit PrefsFrameSystem(World&) {}
  bool RunsAt(FrameStage stage) const override { return stage == FrameStage::FrameEnd; }
  void Step(FrameStage stage, float dt) override;
  // The world is ending: commit what its last frame wrote.
  void OnWorldEnding() override;

  // Stores clock() under `key` with the commits from now on; an empty clock stops it.
  void RecordWallClock(std::string key, WallClock clock);
  // The stored time as RecordWallClock wrote it; nullopt when the key is missing or does not hold one.
  static std::optional<std::int64_t> ReadWallClock(const std::string& key);

 private:
  void RecordClock(bool always);

  std::optional<std::chrono::steady_clock::time_point> lastTick_;
  std::string clockKey_;
  WallClock clock_;
  std::optional<std::int64_t> lastRecorded_;
};

}  // namespace engine
