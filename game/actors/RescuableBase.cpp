#include "game/actors/RescuableBase.h"

#include <vector>

#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"

namespace isles {

namespace {

engine::Collider* TriggerOf(const engine::SceneNode& node) {
  std::vector<engine::Collider*> colliders;
  node.GetComponents(colliders);
  for (engine::Collider* collider : colliders) {
    if (collider->IsTrigger()) return collider;
  }
  return nullptr;
}

}  // namespace

std::string RescuableBase::Key() const { return GetNode().GetName() + "_Rescued"; }

bool RescuableBase::IsRescued() const { return engine::Prefs::GetInt(Key(), 0) == 1; }

void RescuableBase::SetIsRescued(bool /*value*/) {
  engine::Prefs::SetInt(Key(), 1);
  Activate();
}

void RescuableBase::Activate() {
  ActivateCharacter();
  if (engine::Collider* trigger = TriggerOf(GetNode())) GetWorld()->Destroy(*trigger);
}

void RescuableBase::Start() { StartRoutine(StartCR()); }

engine::Routine RescuableBase::StartCR() {
  TakeCharacter();
  co_await engine::Wait::Seconds(kRejoinDelaySeconds);
  // A touch during this first second has already sent the character to work; a second Join would queue a
  // worker twice or run a second tour beside the first.
  if (!IsRescued() || rescuedThisRun_) co_return;
  Activate();
  Join();
}

void RescuableBase::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  if (IsRescued()) return;
  SetIsRescued(true);
  rescuedThisRun_ = true;
  Join();
}

}  // namespace isles
