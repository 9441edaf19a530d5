#include "game/actors/Rescuable.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/core/TransformExtensions.h"
#include "game/actors/WorkerAI.h"
#include "game/actors/WorkerManager.h"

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

std::string Rescuable::Key() const { return GetNode().GetName() + "_Rescued"; }

bool Rescuable::IsRescued() const { return engine::Prefs::GetInt(Key(), 0) == 1; }

void Rescuable::SetIsRescued(bool /*value*/) {
  engine::Prefs::SetInt(Key(), 1);
  Activate();
}

void Rescuable::Activate() {
  if (!worker) worker = GetNode().GetComponent<WorkerAI>();
  if (worker) worker->isActive = true;
  if (engine::Collider* trigger = TriggerOf(GetNode())) GetWorld()->Destroy(*trigger);
}

void Rescuable::Start() { StartRoutine(StartCR()); }

engine::Routine Rescuable::StartCR() {
  worker = GetNode().GetComponent<WorkerAI>();
  co_await engine::Wait::Seconds(kRejoinDelaySeconds);
  // A touch during this first second has already joined the worker; queuing it again would corrupt the queue.
  if (!IsRescued() || rescuedThisRun_) co_return;
  Activate();
  FindClosestWorkerManager();
}

void Rescuable::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  if (IsRescued()) return;
  SetIsRescued(true);
  rescuedThisRun_ = true;
  FindClosestWorkerManager();
}

void Rescuable::FindClosestWorkerManager() {
  if (!worker) worker = GetNode().GetComponent<WorkerAI>();
  if (!worker) {
    engine::Log::Warning("actors", GetNode().GetName() + " is rescuable but has no WorkerAI");
    return;
  }
  std::vector<WorkerManager*> managers;
  GetWorld()->FindComponents(managers);
  std::erase_if(managers, [this](WorkerManager* m) { return !m->IsActiveAndEnabled() || m->type != type; });
  WorkerManager* closest = TransformExtensions::GetClosestObject(managers, GetNode().GetPosition());
  if (closest == nullptr) return;
  worker->owner = closest;
  GetNode().SetParent(&closest->GetNode(), true);
  closest->WorkerActivate(*worker);
}

void Rescuable::Register(engine::TypeRegistry& types) {
  types.ComponentClass<Rescuable>("Rescuable")
      .Field("worker", &Rescuable::worker)
      .Field("type", &Rescuable::type)
      .Method("FindClosestWorkerManager", &Rescuable::FindClosestWorkerManager);
}

}  // namespace isles
