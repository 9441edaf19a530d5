/*
 * Keeps the list of registered controllers and advances them in order each step. Each controller
 * stores its own slot index, so leaving needs no search: the slot is nulled, not erased, which
 * keeps the other indices stable while Step walks the list. Compact closes the holes before and
 * after that walk.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/Assert.h"

namespace engine {

AnimationSystem::AnimationSystem(World&) {}

AnimationSystem::~AnimationSystem() {
  // Clears the back pointers so that a controller outliving the system does not keep a dangling
  // system_.
  for (AnimationController* c : controllers_) {
    if (c != nullptr) c->system_ = nullptr;
  }
}

void AnimationSystem::Register(AnimationController& controller) {
  ENGINE_ASSERT(controller.system_ == nullptr, "animation controller registered twice");
  controller.system_ = this;
  controller.systemSlot_ = static_cast<int>(controllers_.size());
  controllers_.push_back(&controller);
  ++count_;
}

void AnimationSystem::Unregister(AnimationController& controller) {
  ENGINE_ASSERT(controller.system_ == this, "animation controller not registered here");
  controllers_[static_cast<std::size_t>(controller.systemSlot_)] = nullptr;
  controller.system_ = nullptr;
  controller.systemSlot_ = -1;
  hasHoles_ = true;
  --count_;
}

void AnimationSystem::Compact() {
  std::size_t kept = 0;
  for (AnimationController* c : controllers_) {
    if (c == nullptr) continue;
    // With entries A, null, C, the last moves from slot 2 to 1; its stored slot must follow, or
    // Unregister would null the wrong entry.
    c->systemSlot_ = static_cast<int>(kept);
    controllers_[kept++] = c;
  }
  controllers_.resize(kept);
  hasHoles_ = false;
}

void AnimationSystem::Step(FrameStage, float dt) {
  if (hasHoles_) Compact();
  // Only those registered before the walk; the list may grow while clip events run.
  const std::size_t n = controllers_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (AnimationController* c = controllers_[i]) c->Advance(dt);
  }
  if (hasHoles_) Compact();
}

}  // namespace engine
