#pragma once
// Ties the installed prefs store to the frame: at the end of every frame the frame's writes are committed as
// one unit, and the store's periodic sync is ticked with the frame's real time. The app and the test fixture
// create it (world.GetSystem<PrefsFrameSystem>()) when they install a store.
#include "engine/core/WorldSystem.h"

namespace engine {

class PrefsFrameSystem final : public WorldSystem {
 public:
  explicit PrefsFrameSystem(World& world) : world_(world) {}
  bool RunsAt(FrameStage stage) const override { return stage == FrameStage::FrameEnd; }
  void Step(FrameStage stage, float dt) override;
  // The world is ending: commit what its last frame wrote.
  void OnWorldEnding() override;

 private:
  World& world_;
};

}  // namespace engine
