#pragma once
// ActorBase: an AI character — a node with a navigation agent that walks it over the navigation mesh, an
// animation controller and, usually, a product container in which it carries products. Employees, workers,
// bankers and queued customers are all actors.
//
// Everything an actor does runs as routines on this component (its walk, its life cycle, and the transfers
// transfer points run for it), so SetCoroutine / Walk with `_stopAll` cancel it all at once. Stopping the
// routines leaves the agent's destination alone: the agent keeps walking to it until a new one is set.
//
// The walk ends on arrival, decided only by the horizontal distance to the target (kArrivalDistance); it
// never stops the agent and has no time-out. Ownership: the scene owns the actor and its collaborators; the
// fields are Refs found on the actor's own node when the component is created. Distances in metres.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {
class AnimationController;
class NavigationAgent;
class TypeRegistry;
}  // namespace engine

namespace isles {

class ActorDemandJobBase;
class ProductContainerBase;

class ActorBase : public engine::Component {
 public:
  // Horizontal distance (x and z) at which a walk counts as arrived.
  static constexpr float kArrivalDistance = 0.5f;

  engine::Ref<engine::AnimationController> animator;
  engine::Ref<engine::NavigationAgent> agent;
  engine::Ref<ProductContainerBase> container;  // may be absent: such an actor cannot carry
  // The demand job the actor serves; empty means the actor is free. Written by the actor manager.
  engine::Ref<ActorDemandJobBase> demandJob;

  // Virtual operations in slot order.
  // The creation hook: finds animator, agent and container on this node.
  void Awake() override;
  // With `_stopAll`, stops every routine running on this actor first; then starts `routine` on it.
  virtual engine::RoutineHandle SetCoroutine(engine::Routine routine, bool _stopAll);
  // Starts WalkCR (the virtual one) on this actor, after stopping all its routines with `_stopAll`. The
  // returned routine ends at arrival, so callers may `co_await` it. An empty trigger name leaves the
  // animation as it is.
  virtual engine::RoutineHandle Walk(const engine::Vec3& _target, std::string_view _walkTrigger,
                                     std::string_view _idleTrigger, bool _stopAll);
  // The walk: a frame, the walk trigger and the destination, a frame, then once per frame the horizontal
  // distance test; on arrival the idle trigger and one more frame.
  virtual engine::Routine WalkCR(engine::Vec3 _target, std::string _walkTrigger, std::string _idleTrigger);

  static void Register(engine::TypeRegistry& types);

 protected:
  // The walk body, with the point given to the agent separate from the point arrival is measured against.
  engine::Routine WalkTo(engine::Vec3 destination, engine::Vec3 arrival, std::string walkTrigger,
                         std::string idleTrigger);
  void FireTrigger(std::string_view trigger);
};

}  // namespace isles
