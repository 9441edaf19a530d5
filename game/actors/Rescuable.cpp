/*
 * Attaches a rescued worker to a building. The base class first has the WorkerAI on this node
 * marked active, then calls the join, which narrows the scene's managers to those of the right
 * type, picks the nearest and hands the worker over. Owner, parent node and queue change together,
 * and only once a manager has been found.
 */
#include "game/actors/Rescuable.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/core/TransformExtensions.h"
#include "game/actors/WorkerAI.h"
#include "game/actors/WorkerManager.h"

namespace isles {

void Rescuable::TakeCharacter() { worker = GetNode().GetComponent<WorkerAI>(); }

void Rescuable::ActivateCharacter() {
  // Looks the worker up again when the field is still empty, so activation does not depend on
  // TakeCharacter having run.
  if (!worker) worker = GetNode().GetComponent<WorkerAI>();
  if (worker) worker->isActive = true;
}

void Rescuable::FindClosestWorkerManager() {
  if (!worker) worker = GetNode().GetComponent<WorkerAI>();
  if (!worker) {
    engine::Log::Warning("actors", GetNode().GetName() + " is rescuable but has no WorkerAI");
    return;
  }
  std::vector<WorkerManager*> managers;
  GetWorld()->FindComponents(managers);
  // Filtering comes before the distance test, so a nearer building of another type cannot win.
  std::erase_if(managers, [this](WorkerManager* m) { return !m->IsActiveAndEnabled() || m->type != type; });
  WorkerManager* closest = TransformExtensions::GetClosestObject(managers, GetNode().GetPosition());
  if (closest == nullptr) return;
  worker->owner = closest;
  GetNode().SetParent(&closest->GetNode(), true);
  closest->WorkerActivate(*worker);
}

void Rescuable::Register(engine::TypeRegistry& types) {
  auto builder = types.ComponentClass<Rescuable>("Rescuable");
  builder.Field("worker", &Rescuable::worker)
      .Field("type", &Rescuable::type)
      .Method("FindClosestWorkerManager", &Rescuable::FindClosestWorkerManager);
  RegisterSignalFields(builder);
}

}  // namespace isles
