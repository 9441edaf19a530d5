#pragma once
// A per-world engine service that runs at fixed points of the frame (physics, tweens, navigation,
// animation, rendering hooks...). Modules above the core define their systems; the world creates one of each
// kind on first use (World::GetSystem<T>()) and owns it. The core knows none of them.
namespace engine {

class World;

enum class FrameStage {
  FixedStep,  // inside each fixed step, after FixedUpdate hooks: physics moves bodies, finds contacts, calls triggers
  Tweens,     // after delayed calls
  AnimationAndNavigation,
  Render,    // after LateUpdate; the front end draws here
  FrameEnd,  // after destroyed objects are removed: commit stores, clear per-frame data
};

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  // Which stages this system wants; called once when it is created.
  virtual bool RunsAt(FrameStage stage) const = 0;
  // `dt` is the fixed step for FixedStep, the frame's scaled delta otherwise (unscaled is on Time).
  virtual void Step(FrameStage stage, float dt) = 0;
  // Systems of one stage run in ascending order (ties: creation order); animation before navigation, say.
  virtual int OrderInStage() const { return 0; }
  // The world is ending: every node is about to go. Systems drop their references here.
  virtual void OnWorldEnding() {}
};

}  // namespace engine
