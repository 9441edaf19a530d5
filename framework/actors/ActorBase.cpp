/*
 * Looks up an actor's components and runs its walks as routines. Walk starts the virtual WalkCR,
 * which derived actors can override to choose the destination, and WalkTo does the shared work:
 * walk trigger, destination, wait for arrival, idle trigger.
 */
#include "framework/actors/ActorBase.h"

#include <utility>

#include "engine/anim/AnimationController.h"
#include "engine/core/SceneNode.h"
#include "engine/nav/NavigationAgent.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/actors/ActorDemandJobBase.h"
#include "framework/core/ProductContainerBase.h"
#include "framework/core/VectorExtensions.h"

namespace isles {

void ActorBase::Awake() {
  engine::SceneNode& node = GetNode();
  animator = node.GetComponent<engine::AnimationController>();
  agent = node.GetComponent<engine::NavigationAgent>();
  container = node.GetComponent<ProductContainerBase>();
}

engine::RoutineHandle ActorBase::SetCoroutine(engine::Routine routine, bool _stopAll) {
  // Stopping comes first; afterwards it would stop the new routine as well.
  if (_stopAll) StopAllRoutines();
  return StartRoutine(std::move(routine));
}

engine::RoutineHandle ActorBase::Walk(const engine::Vec3& _target, std::string_view _walkTrigger,
                                      std::string_view _idleTrigger, bool _stopAll) {
  if (_stopAll) StopAllRoutines();
  // The triggers are copied into strings because the routine runs on after the caller's views may
  // have expired.
  return StartRoutine(WalkCR(_target, std::string(_walkTrigger), std::string(_idleTrigger)));
}

engine::Routine ActorBase::WalkCR(engine::Vec3 _target, std::string _walkTrigger, std::string _idleTrigger) {
  return WalkTo(_target, _target, std::move(_walkTrigger), std::move(_idleTrigger));
}

engine::Routine ActorBase::WalkTo(engine::Vec3 destination, engine::Vec3 arrival, std::string walkTrigger,
                                  std::string idleTrigger) {
  co_await engine::Wait::NextFrame();
  FireTrigger(walkTrigger);
  if (agent) agent->SetDestination(destination);
  // Gives the agent a frame before distance is first checked.
  co_await engine::Wait::NextFrame();
  // Height is ignored. An actor already within kArrivalDistance skips the loop, yet both triggers
  // still fire.
  while (VectorExtensions::DistanceXZ(GetNode().GetPosition(), arrival) > kArrivalDistance)
    co_await engine::Wait::NextFrame();
  FireTrigger(idleTrigger);
  co_await engine::Wait::NextFrame();
}

void ActorBase::FireTrigger(std::string_view trigger) {
  // An empty trigger name means no animation change.
  if (!trigger.empty() && animator) animator->SetTrigger(trigger);
}

void ActorBase::Register(engine::TypeRegistry& types) {
  types.ComponentClass<ActorBase>("ActorBase")
      .Field("animator", &ActorBase::animator)
      .Field("agent", &ActorBase::agent)
      .Field("container", &ActorBase::container)
      .Field("demandJob", &ActorBase::demandJob);
}

}  // namespace isles
