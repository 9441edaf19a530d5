#pragma once
// ActorQueue: a line of actors waiting in slots behind the queue's head node, and whether the actor at the
// head has settled in place so that its owner may take it. Slots lie on a straight line: slot i is the head
// position plus i steps of `arangeOffset` (local to the queue node), at height 0.
//
// Every Add, Pull and Remove restarts the reorder: actors already settled keep their order, newcomers are
// gathered at the end of the line and ranked by their remaining path distance to it, then every actor walks
// to its slot, turns towards the head and (straight layout) waits 2 s before it counts as settled. A settled
// actor stays settled while it is queued, so the next head can be taken at once when the head leaves.
//
// Ownership: the scene owns the actors; the queue keeps Refs. All routines (the reorder and the slot moves)
// run on the queue, so an actor's own routines and its place in line never disturb each other. Distances in
// metres, durations in seconds of scaled time.
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class TypeRegistry;
}

namespace isles {

class ActorBase;

class ActorQueue : public engine::Component {
 public:
  static constexpr float kSlotReachedDistance = 0.4f;
  static constexpr float kTurnSeconds = 0.1f;
  static constexpr float kSettleSeconds = 2.0f;

  int capacity = 1;                             // editor; -1 means unlimited
  engine::Vec3 arangeOffset{0.0f, 0.0f, 1.0f};  // editor; the path layout rewrites it at run time
  std::vector<engine::Ref<ActorBase>> actors;   // index 0 is the head
  engine::RoutineHandle reorderCoroutine;
  std::unordered_map<engine::Ref<ActorBase>, engine::RoutineHandle> actorCoroutines;
  std::unordered_map<engine::Ref<ActorBase>, bool> actorStates;  // settled flags

  bool available() const;

  // Virtual operations in slot order.
  // `actor` must not already be queued.
  virtual void Add(ActorBase& actor);
  // The head, taken out of the line; null for an empty queue.
  virtual ActorBase* Pull();
  virtual bool Remove(ActorBase& actor);
  // `_force`: anyone at the head will do; otherwise only a settled head.
  virtual bool CanPull(bool _force);
  virtual void Reorder();
  virtual engine::Routine ReorderCR();
  virtual engine::Routine MoveReorderedactor(engine::Ref<ActorBase> _actor, engine::Vec3 _target);

  static void Register(engine::TypeRegistry& types);

 protected:
  bool IsSettled(const engine::Ref<ActorBase>& actor) const;
  void MarkSettled(const engine::Ref<ActorBase>& actor);
  // Drops actors destroyed while queued, so the head is always a live actor.
  void PruneGone();
  // The gathering steps shared by both layouts. CollectSettled fills the settled and newcomer lists (queue
  // order) and returns the number settled; SendNewcomer sets one newcomer's destination; RebuildLine ranks the newcomers by
  // remaining path distance and makes the line the settled ones followed by them.
  int CollectSettled();
  void SendNewcomer(ActorBase& actor, const engine::Vec3& gatheringPoint);
  void RebuildLine();
  // "Walk" (with all other triggers reset) and the destination; false when the actor is already in reach.
  bool StartWalkToSlot(ActorBase& actor, const engine::Vec3& slot);
  void FireIdle(ActorBase& actor);
  float DistanceToSlot(const engine::Ref<ActorBase>& actor, const engine::Vec3& slot) const;
  // The offset in world space (rotation and scale of the queue node, no translation).
  engine::Vec3 WorldOffset() const;

  // Scratch of the running reorder (kept so that a reorder allocates nothing once they have grown).
  std::vector<engine::Ref<ActorBase>> settled_;
  std::vector<engine::Ref<ActorBase>> newcomers_;

 private:
  void StopActor(const engine::Ref<ActorBase>& actor);

  std::vector<std::pair<float, engine::Ref<ActorBase>>> ranked_;
};

}  // namespace isles
