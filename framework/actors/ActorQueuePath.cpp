/*
 * Lays the waiting line along a curve: a reorder gathers newcomers at the first free slot, ranks
 * them, then starts one move routine per actor. Awake has to find the path first, since ReorderCR
 * leaves at once without it. The slots past the end depend on arangeOffset, so a reorder rewrites
 * it before it computes them. Each move routine walks its actor in, turns it, marks it settled and
 * drops its own entry from actorCoroutines.
 */
#include "framework/actors/ActorQueuePath.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneNode.h"
#include "engine/nav/PathCurve.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/actors/ActorBase.h"

namespace isles {

using engine::Ref;
using engine::Vec3;

void ActorQueuePath::Awake() {
  path = GetNode().GetComponent<engine::PathCurve>();
  if (!path)
    engine::Log::Warning("ActorQueuePath", "no PathCurve on '" + GetNode().GetName() + "'; the line stays put");
}

// 2.5 gives 2 and 3.5 gives 4; because std::floor rounds down, negatives work too: -1.5 gives -2.
int ActorQueuePath::RoundHalfToEven(float value) {
  const float lower = std::floor(value);
  const float fraction = value - lower;
  int result = static_cast<int>(lower);
  if (fraction > 0.5f || (fraction == 0.5f && (result % 2 != 0))) ++result;
  return result;
}

float ActorQueuePath::YawDegrees(const engine::Quat& rotation) {
  float yaw = engine::EulerDegreesFromQuat(rotation).y;
  // fmod keeps the sign, so -90 stays -90 here and becomes 270 in the return.
  yaw = std::fmod(yaw, 360.0f);
  return yaw < 0.0f ? yaw + 360.0f : yaw;
}

Vec3 ActorQueuePath::SlotPosition(int index) const {
  const float length = path->GetLength();
  const float along = actorDistance * static_cast<float>(index);
  Vec3 p;
  if (along <= length) {
    p = path->GetPointAtDistance(along);
  } else {
    const Vec3 end = path->GetPointAtDistance(length);
    // With spacing 1 and length 4.4, slot 5 lies one step past the end; with length 4.6 the
    // rounding gives 5, so slot 5 is the end point itself.
    const float steps = static_cast<float>(index - RoundHalfToEven(length / actorDistance));
    p = Vec3(end.x + arangeOffset.x * steps, 0.0f, end.z + arangeOffset.z * steps);
  }
  p.y = 0.0f;
  return p;
}

engine::Routine ActorQueuePath::ReorderCR() {
  if (!path) co_return;
  PruneGone();
  const int settledCount = CollectSettled();
  const float length = path->GetLength();
  const float along = actorDistance * static_cast<float>(settledCount);
  // Settled actors fill slots 0 to settledCount - 1, so this is the first free one.
  Vec3 gathering = path->GetPointAtDistance(along);
  if (along > length) {
    const float yaw = YawDegrees(path->GetRotationAtDistance(length));
    arangeOffset = engine::QuatFromEulerDegrees(Vec3(0.0f, yaw, 0.0f)) * Vec3(0.0f, 0.0f, actorDistance);
    const Vec3 end = path->GetPointAtDistance(length);
    const float steps = static_cast<float>(settledCount - RoundHalfToEven(length / actorDistance));
    gathering.x = end.x + arangeOffset.x * steps;
    gathering.z = end.z + arangeOffset.z * steps;
  }
  gathering.y = 0.0f;
  for (const Ref<ActorBase>& newcomer : newcomers_) {
    if (ActorBase* actor = newcomer.Get()) SendNewcomer(*actor, gathering);
    // Even the last newcomer sent gets a frame before RebuildLine compares remaining distances.
    co_await engine::Wait::NextFrame();
  }
  RebuildLine();

  for (std::size_t i = 0; i < actors.size(); ++i) {
    const Vec3 p = SlotPosition(static_cast<int>(i));
    const Vec3 slot(p.x + engine::Random::Range(-randomness.x, randomness.x), 0.0f,
                    p.z + engine::Random::Range(-randomness.z, randomness.z));
    const Ref<ActorBase> actor = actors[i];
    actorCoroutines[actor] = StartRoutine(MoveReorderedactor(actor, slot));
  }
}

engine::Routine ActorQueuePath::MoveReorderedactor(Ref<ActorBase> _actor, Vec3 _target) {
  if (!_actor) co_return;
  if (StartWalkToSlot(*_actor, _target)) {
    co_await engine::Wait::NextFrame();
    // A destroyed actor also ends the wait; the check below then leaves before using it.
    co_await engine::Wait::Until(
        [this, _actor, _target] { return !_actor || DistanceToSlot(_actor, _target) < kSlotReachedDistance; });
    co_await engine::Wait::NextFrame();
  } else {
    co_await engine::Wait::NextFrame();
  }
  if (!_actor || !path) co_return;
  FireIdle(*_actor);

  // The place is looked up after the walk, as the line may have changed meanwhile; an actor no
  // longer in it counts as index 0.
  const auto it = std::find(actors.begin(), actors.end(), _actor);
  const float index = it != actors.end() ? static_cast<float>(it - actors.begin()) : 0.0f;
  // Faces back along the path, towards the head of the line.
  const float yaw = YawDegrees(path->GetRotationAtDistance(actorDistance * index));
  co_await engine::Wait::Tween(
      engine::Tweens::Rotate(_actor->GetNode(), Vec3(0.0f, yaw + 180.0f, 0.0f), kTurnSeconds));
  MarkSettled(_actor);
  actorCoroutines.erase(_actor);
}

void ActorQueuePath::Register(engine::TypeRegistry& types) {
  types.ComponentClass<ActorQueuePath>("ActorQueuePath")
      .Base<ActorQueue>()
      .Field("actorDistance", &ActorQueuePath::actorDistance)
      .Field("randomness", &ActorQueuePath::randomness);
}

}  // namespace isles
