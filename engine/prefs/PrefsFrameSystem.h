#pragma once
// Ties the installed prefs store to the frame: at the end of every frame the frame's writes are committed as
// one unit, and the store's periodic sync is ticked with the time that really passed (a clock's, not the
// frame's: a headless run a thousand times faster than real time would otherwise sync to disk hundreds of
// times a second for nothing, since a power cut is measured in real seconds). The app and the test fixture
// create it (world.GetSystem<PrefsFrameSystem>()) when they install a store.
#include <chrono>
#include <optional>

#include "engine/core/WorldSystem.h"

namespace engine {

class PrefsFrameSystem final : public WorldSystem {
 public:
  explicit PrefsFrameSystem(World&) {}
  bool RunsAt(FrameStage stage) const override { return stage == FrameStage::FrameEnd; }
  void Step(FrameStage stage, float dt) override;
  // The world is ending: commit what its last frame wrote.
  void OnWorldEnding() override;

 private:
  std::optional<std::chrono::steady_clock::time_point> lastTick_;
};

}  // namespace engine
