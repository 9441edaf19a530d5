#include "game/actors/RescuableBanker.h"

#include <vector>

#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/actors/BankerAI.h"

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

std::string RescuableBanker::Key() const { return GetNode().GetName() + "_Rescued"; }

bool RescuableBanker::IsRescued() const { return engine::Prefs::GetInt(Key(), 0) == 1; }

void RescuableBanker::SetIsRescued(bool /*value*/) {
  engine::Prefs::SetInt(Key(), 1);
  Activate();
}

void RescuableBanker::Activate() {
  if (banker) banker->isActive = true;
  if (engine::Collider* trigger = TriggerOf(GetNode())) GetWorld()->Destroy(*trigger);
}

void RescuableBanker::Start() { StartRoutine(StartCR()); }

engine::Routine RescuableBanker::StartCR() {
  banker = GetNode().GetComponent<BankerAI>();
  co_await engine::Wait::Seconds(kRejoinDelaySeconds);
  // A touch during this first second has already started the tour; a second one would run beside it.
  if (!IsRescued() || rescuedThisRun_) co_return;
  Activate();
  ActivateBanker();
}

void RescuableBanker::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  if (IsRescued()) return;
  SetIsRescued(true);
  rescuedThisRun_ = true;
  ActivateBanker();
}

void RescuableBanker::ActivateBanker() {
  if (banker) banker->BankerActivate();
}

void RescuableBanker::Register(engine::TypeRegistry& types) {
  types.ComponentClass<RescuableBanker>("RescuableBanker")
      .Field("banker", &RescuableBanker::banker)
      .Field("type", &RescuableBanker::type)
      .Method("ActivateBanker", &RescuableBanker::ActivateBanker);
}

}  // namespace isles
