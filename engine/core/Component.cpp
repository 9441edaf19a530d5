/*
 * Forwards a component's requests to the world its node is in: enabling to the world's hook
 * delivery, routines to the scheduler, delayed calls to the invoke list. Starting a routine or a
 * delayed call outside a world fails an assertion, while stopping or cancelling there does
 * nothing.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/routine/DelayedCalls.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

Component::~Component() = default;

World* Component::GetWorld() const { return node_ != nullptr ? node_->GetWorld() : nullptr; }
const std::string& Component::GetName() const { return node_->GetName(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Set before the hook is delivered, so the hook sees the new value and a nested call with that
  // same value returns at once.
  enabled_ = enabled;
  World* world = GetWorld();
  // Before Awake or outside a world only the flag changes; no hook is delivered from here.
  if (world == nullptr || !awoken_) return;
  if (enabled) {
    world->DeliverEnable(*this);
  } else {
    world->DeliverDisable(*this);
  }
}

// Answers from the hooks delivered, not from enabled_, so the two can differ: a component may be
// enabled while its node is inactive.
bool Component::IsActiveAndEnabled() const { return enabledHookDelivered_; }

RoutineHandle Component::StartRoutine(Routine routine) {
  World* world = GetWorld();
  ENGINE_ASSERT(world != nullptr, "StartRoutine on a component that is not in a world");
  return world->Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  if (World* world = GetWorld()) world->Routines().Stop(handle);
}

void Component::StopAllRoutines() {
  if (World* world = GetWorld()) world->Routines().StopAllOf(*this);
}

void Component::Invoke(DelayedCall call, float delay) {
  World* world = GetWorld();
  ENGINE_ASSERT(world != nullptr, "Invoke on a component that is not in a world");
  world->Invokes().Add(*this, std::move(call), delay, 0.0f, false);
}

void Component::InvokeRepeating(DelayedCall call, float delay, float period) {
  World* world = GetWorld();
  ENGINE_ASSERT(world != nullptr, "InvokeRepeating on a component that is not in a world");
  world->Invokes().Add(*this, std::move(call), delay, period, true);
}

void Component::CancelInvoke() {
  if (World* world = GetWorld()) world->Invokes().CancelAll(*this);
}

bool Component::IsInvoking() const { return liveInvokes_ > 0; }

}  // namespace engine
