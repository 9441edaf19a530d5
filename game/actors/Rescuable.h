#pragma once
// Rescuable: a rescuable worker (see RescuableBase for the rescue and its stored key). Once rescued the
// worker joins the nearest building of its `type`, at the touch and again one second after every later
// start. When no building of that kind exists yet the worker stays where it is, rescued, and joins one on a
// later start if there is one then. Sits next to the worker's WorkerAI.
#include "engine/core/Ref.h"
#include "game/actors/RescuableBase.h"
#include "game/actors/WorkerType.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace isles {

class WorkerAI;

class Rescuable : public RescuableBase {
 public:
  Rescuable() { joinedText = "+1 worker"; }

  engine::Ref<WorkerAI> worker;  // taken at start
  WorkerType type = WorkerType::Woodcutter;

  // Joins the nearest active WorkerManager of `type`: the worker is moved under it and queued there.
  void FindClosestWorkerManager();

  static void Register(engine::TypeRegistry& types);

 protected:
  void TakeCharacter() override;
  void ActivateCharacter() override;
  void Join() override { FindClosestWorkerManager(); }
};

}  // namespace isles
