/*
 * Keeps actors in a line that starts at this node, each slot one arangeOffset further on. Add,
 * Pull and Remove each change the list and call Reorder, which cancels all moves under way and
 * starts ReorderCR afresh. That pass gathers the newcomers, ranks them behind the settled actors
 * and starts one move routine per actor. actorStates says who has settled and actorCoroutines
 * holds the running moves. These routines run on the queue, so stopping an actor's own routines
 * does not end them.
 */
#include "framework/actors/ActorQueue.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/anim/AnimationController.h"
#include "engine/core/Assert.h"
#include "engine/core/SceneNode.h"
#include "engine/nav/NavigationAgent.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/actors/ActorBase.h"
#include "framework/core/AnimatorExtensions.h"
#include "framework/core/NavMeshExtensions.h"
#include "framework/core/VectorExtensions.h"

namespace isles {

using engine::Ref;
using engine::Vec3;

// A capacity of -1 means no limit; with capacity 4 the fourth actor makes this false. Add does not
// check it, so callers ask first.
bool ActorQueue::available() const { return capacity == -1 || static_cast<int>(actors.size()) < capacity; }

void ActorQueue::Add(ActorBase& actor) {
  const Ref<ActorBase> ref(actor);
  ENGINE_ASSERT(std::find(actors.begin(), actors.end(), ref) == actors.end(), "actor added to a queue twice");
  actors.push_back(ref);
  // False marks a newcomer until its move routine has run to the end.
  actorStates[ref] = false;
  Reorder();
}

ActorBase* ActorQueue::Pull() {
  PruneGone();
  if (actors.empty()) return nullptr;
  const Ref<ActorBase> head = actors.front();
  // Ends the queue's move routine for the actor, which would otherwise go on steering it after it
  // has left.
  StopActor(head);
  actors.erase(actors.begin());
  actorStates.erase(head);
  Reorder();
  return head.Get();
}

bool ActorQueue::Remove(ActorBase& actor) {
  const Ref<ActorBase> ref(actor);
  const auto it = std::find(actors.begin(), actors.end(), ref);
  if (it == actors.end()) return false;
  StopActor(ref);
  actors.erase(it);
  actorStates.erase(ref);
  Reorder();
  return true;
}

// Unless forced, the head must have finished its walk, turn and settling pause. Pull itself does
// not check this.
bool ActorQueue::CanPull(bool _force) {
  PruneGone();
  if (actors.empty()) return false;
  if (_force) return true;
  return IsSettled(actors.front());
}

// Old moves would lead to outdated slots, and two passes at once would share the same scratch
// lists, so both are stopped first. Settled flags are kept: an actor that merely moves up stays
// settled.
void ActorQueue::Reorder() {
  for (const Ref<ActorBase>& actor : actors) StopActor(actor);
  if (reorderCoroutine) StopRoutine(reorderCoroutine);
  reorderCoroutine = StartRoutine(ReorderCR());
}

engine::Routine ActorQueue::ReorderCR() {
  PruneGone();
  // The count places the gathering point at the first slot after the settled actors: with 3
  // settled and an offset of (0, 0, -1) it lies 3 metres from the head along -z.
  const int settledCount = CollectSettled();
  const Vec3 head = GetNode().GetPosition();
  // The gathering point uses the offset as configured, without the node's rotation; the slots below use it
  // in world space.
  const Vec3 gathering(head.x + arangeOffset.x * settledCount, 0.0f, head.z + arangeOffset.z * settledCount);
  // Destinations go out one per frame, and all must be set before RebuildLine, which ranks
  // newcomers by the path their agents have left.
  for (const Ref<ActorBase>& newcomer : newcomers_) {
    if (ActorBase* actor = newcomer.Get()) SendNewcomer(*actor, gathering);
    co_await engine::Wait::NextFrame();
  }
  RebuildLine();

  const Vec3 step = WorldOffset();
  for (std::size_t i = 0; i < actors.size(); ++i) {
    const float n = static_cast<float>(i);
    const Vec3 slot(head.x + step.x * n, 0.0f, head.z + step.z * n);
    const Ref<ActorBase> actor = actors[i];
    actorCoroutines[actor] = StartRoutine(MoveReorderedactor(actor, slot));
  }
}

engine::Routine ActorQueue::MoveReorderedactor(Ref<ActorBase> _actor, Vec3 _target) {
  if (!_actor) co_return;
  // An actor already at its slot skips the walk and its trigger but still turns and settles.
  if (StartWalkToSlot(*_actor, _target)) {
    co_await engine::Wait::NextFrame();
    // The test for a destroyed actor comes first: it ends the wait and keeps DistanceToSlot from
    // dereferencing nothing.
    co_await engine::Wait::Until(
        [this, _actor, _target] { return !_actor || DistanceToSlot(_actor, _target) < kSlotReachedDistance; });
    co_await engine::Wait::NextFrame();
  } else {
    co_await engine::Wait::NextFrame();
  }
  if (!_actor) co_return;
  FireIdle(*_actor);

  engine::SceneNode& node = _actor->GetNode();
  const Vec3 step = WorldOffset();
  if (glm::length(step) > 0.0f) {
    // The step points down the line, so looking at the position minus the step faces the actor
    // towards the head.
    co_await engine::Wait::Tween(engine::Tweens::LookAt(node, node.GetPosition() - step, kTurnSeconds));
  } else {
    co_await engine::Wait::Seconds(kTurnSeconds);  // nowhere to face; keep the timing
  }
  co_await engine::Wait::Seconds(kSettleSeconds);
  // Comes last, so an actor interrupted earlier remains a newcomer and is ranked again by the next
  // pass.
  MarkSettled(_actor);
  actorCoroutines.erase(_actor);
}

bool ActorQueue::IsSettled(const Ref<ActorBase>& actor) const {
  const auto it = actorStates.find(actor);
  return it != actorStates.end() && it->second;
}

void ActorQueue::MarkSettled(const Ref<ActorBase>& actor) {
  const auto it = actorStates.find(actor);
  // Looks the entry up instead of using the index operator, which would add a state for an actor
  // no longer in line.
  if (it != actorStates.end()) it->second = true;
}

void ActorQueue::PruneGone() {
  for (auto it = actors.begin(); it != actors.end();) {
    if (*it) {
      ++it;
      continue;
    }
    StopActor(*it);
    actorStates.erase(*it);
    it = actors.erase(it);
  }
}

int ActorQueue::CollectSettled() {
  settled_.clear();
  newcomers_.clear();
  for (const Ref<ActorBase>& actor : actors) (IsSettled(actor) ? settled_ : newcomers_).push_back(actor);
  return static_cast<int>(settled_.size());
}

void ActorQueue::SendNewcomer(ActorBase& actor, const Vec3& gatheringPoint) {
  if (actor.agent) actor.agent->SetDestination(gatheringPoint);
}

void ActorQueue::RebuildLine() {
  ranked_.clear();
  for (const Ref<ActorBase>& newcomer : newcomers_) {
    const ActorBase* actor = newcomer.Get();
    if (actor == nullptr) continue;
    // Without an agent there is no path to measure, so kFarAway stands in as the distance.
    const float distance =
        actor->agent ? NavMeshExtensions::GetPathRemainingDistance(*actor->agent) : NavMeshExtensions::kFarAway;
    ranked_.emplace_back(distance, newcomer);
  }
  // Stable, so that equal distances keep the order of addition.
  std::stable_sort(ranked_.begin(), ranked_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // Settled actors keep their order and newcomers follow, nearest first: with A and B settled, C 6
  // metres away and D 2 metres away, the line becomes A, B, D, C.
  actors.clear();
  for (const Ref<ActorBase>& actor : settled_) {
    if (actor) actors.push_back(actor);
  }
  for (const auto& entry : ranked_) actors.push_back(entry.second);
}

bool ActorQueue::StartWalkToSlot(ActorBase& actor, const Vec3& slot) {
  if (DistanceToSlot(Ref<ActorBase>(actor), slot) <= kSlotReachedDistance) return false;
  if (actor.animator) AnimatorExtensions::SetTrigger(*actor.animator, "Walk", true);
  if (actor.agent) actor.agent->SetDestination(slot);
  return true;
}

void ActorQueue::FireIdle(ActorBase& actor) {
  if (actor.animator) AnimatorExtensions::SetTrigger(*actor.animator, "Idle", true);
}

float ActorQueue::DistanceToSlot(const Ref<ActorBase>& actor, const Vec3& slot) const {
  return VectorExtensions::DistanceXZ(actor->GetNode().GetPosition(), slot);
}

// The fourth component 0 makes this a direction: the node's rotation and scale apply, its position
// does not.
Vec3 ActorQueue::WorldOffset() const { return Vec3(GetNode().GetLocalToWorld() * engine::Vec4(arangeOffset, 0.0f)); }

void ActorQueue::StopActor(const Ref<ActorBase>& actor) {
  const auto it = actorCoroutines.find(actor);
  if (it == actorCoroutines.end()) return;
  StopRoutine(it->second);
  actorCoroutines.erase(it);
}

void ActorQueue::Register(engine::TypeRegistry& types) {
  types.ComponentClass<ActorQueue>("ActorQueue")
      .Field("capacity", &ActorQueue::capacity)
      .Field("arangeOffset", &ActorQueue::arangeOffset);
}

}  // namespace isles
