#pragma once
// The animation of one world: advances every enabled AnimationController once per frame, at the animation
// and navigation stage, before the navigation agents move (so a clip event that sends an actor somewhere is
// seen by this frame's navigation update). Made on first use by World::GetSystem<AnimationSystem>(); the
// world owns it. Controllers register themselves while enabled.
//
// Clip events run game code; controllers enabled meanwhile start advancing at the next frame, and those
// disabled or destroyed meanwhile are skipped.
#include <cstddef>
#include <vector>

#include "engine/core/WorldSystem.h"

namespace engine {

class AnimationController;
class World;

class AnimationSystem final : public WorldSystem {
 public:
  static constexpr int kOrderInStage = 0;  // NavigationSystem runs at 100

  explicit AnimationSystem(World& world);
  ~AnimationSystem() override;
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  std::size_t ControllerCount() const { return count_; }

  bool RunsAt(FrameStage stage) const override { return stage == FrameStage::AnimationAndNavigation; }
  void Step(FrameStage stage, float dt) override;
  int OrderInStage() const override { return kOrderInStage; }

 private:
  friend class AnimationController;
  void Register(AnimationController& controller);
  void Unregister(AnimationController& controller);
  void Compact();

  std::vector<AnimationController*> controllers_;  // in registration order; null where one left mid-walk
  std::size_t count_ = 0;
  bool hasHoles_ = false;
};

}  // namespace engine
