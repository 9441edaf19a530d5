#pragma once
// ActorQueuePath: an actor queue whose slots follow the PathCurve on the same node, `actorDistance` apart
// along it, and continue straight past its end in the direction the path has there. Each slot gets a fresh
// random jitter of up to `randomness` in x and z on every reorder. Actors turn to face back along the path
// and count as settled as soon as they have turned (no pause in this layout).
//
// Past the end, slot i lies (i - round(L / d)) steps of `arangeOffset` from the path's end point (L the path
// length, d the spacing, round to nearest, halves to even). The step is rewritten to the path's end direction
// only when the gathering point itself lies past the end; until then the configured offset is used.
#include "engine/core/Ref.h"
#include "framework/actors/ActorQueue.h"

namespace engine {
class PathCurve;
}

namespace isles {

class ActorQueuePath : public ActorQueue {
 public:
  float actorDistance = 1.0f;           // editor; metres along the path
  engine::Vec3 randomness{0.0f};        // editor; y unused
  engine::Ref<engine::PathCurve> path;  // the path of the same node, found at creation

  engine::Routine ReorderCR() override;
  engine::Routine MoveReorderedactor(engine::Ref<ActorBase> _actor, engine::Vec3 _target) override;
  void Awake() override;

  // Where slot `index` lies before jitter, at height 0 (the path point, or the straight extension past the
  // end with the current `arangeOffset`).
  engine::Vec3 SlotPosition(int index) const;
  // Rounds to the nearest whole number, halves to the even one.
  static int RoundHalfToEven(float value);

  static void Register(engine::TypeRegistry& types);

 private:
  static float YawDegrees(const engine::Quat& rotation);
};

}  // namespace isles
