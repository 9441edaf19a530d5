#pragma once
// Rescuable: a worker standing somewhere in the world until the player walks up to it. The first touch by
// the player's collider rescues it for good: "<node name>_Rescued" is stored as 1, the worker becomes active,
// the node's trigger collider goes away and the worker joins the nearest building of its `type`. On every
// later start the rescued worker rejoins by itself one second after it starts. When no building of that kind
// exists yet the worker stays where it is, rescued, and joins one on a later start if there is one then.
//
// Sits on the worker's own node, next to its WorkerAI and trigger collider. Node names of rescuable
// characters are their identity in the save, so they must be unique across the game.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/actors/WorkerType.h"

namespace engine {
class Collider;
class TypeRegistry;
}  // namespace engine

namespace isles {

class WorkerAI;

class Rescuable : public engine::Component {
 public:
  static constexpr float kRejoinDelaySeconds = 1.0f;

  engine::Ref<WorkerAI> worker;  // taken at start
  WorkerType type = WorkerType::Woodcutter;

  // The stored flag. Writing it, whatever the value, stores 1, activates the worker and removes the trigger.
  bool IsRescued() const;
  void SetIsRescued(bool value);

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  // Joins the nearest active WorkerManager of `type`: the worker is moved under it and queued there.
  void FindClosestWorkerManager();

  static void Register(engine::TypeRegistry& types);

 private:
  engine::Routine StartCR();
  std::string Key() const;
  void Activate();

  bool rescuedThisRun_ = false;
};

}  // namespace isles
