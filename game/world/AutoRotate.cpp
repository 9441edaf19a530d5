/*
 * Start begins the bob and gives a decoration that does not spin its random turn, while Update
 * applies the spin frame by frame. The bob needs no per-frame code here: Rise and Fall are tweens
 * that start each other on completion.
 */
#include "game/world/AutoRotate.h"

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneNode.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tweens.h"

namespace isles {

void AutoRotate::Start() {
  if (isBouncing) Rise();
  if (!isRotating) {
    engine::SceneNode& node = GetNode();
    const float turn = static_cast<float>(engine::Random::Range(0, 360));
    // Multiplying on the right turns the node about its own up axis, so a tilt it was placed with
    // is kept.
    node.SetLocalRotation(node.GetLocalRotation() * engine::QuatFromEulerDegrees({0.0f, turn, 0.0f}));
  }
}

void AutoRotate::Update() {
  if (!isRotating) return;
  engine::SceneNode& node = GetNode();
  const engine::Quat& step = spin_.For(rotateSpeed);
  if (isWorldSpace) {
    // The step on the left turns about the world's axes; on the right, as below, about the node's
    // own.
    node.SetRotation(step * node.GetRotation());
  } else {
    node.SetLocalRotation(node.GetLocalRotation() * step);
  }
}

void AutoRotate::Rise() {
  // The move is relative, so Fall's equal negative move brings the node back to its starting
  // height.
  engine::Tweens::MoveLocalY(GetNode(), bounceAmount, bounceDuration)
      .SetRelative()
      .SetEase(engine::Ease::OutSine)
      .OnComplete([self = engine::Ref<AutoRotate>(this)] {
        // The tween may outlive the component; the reference then reads null and the chain ends.
        if (self) self->Fall();
      });
}

void AutoRotate::Fall() {
  engine::Tweens::MoveLocalY(GetNode(), -bounceAmount, bounceDuration)
      .SetRelative()
      .SetEase(engine::Ease::InSine)
      .OnComplete([self = engine::Ref<AutoRotate>(this)] {
        if (self) self->Rise();
      });
}

void AutoRotate::Register(engine::TypeRegistry& types) {
  types.ComponentClass<AutoRotate>("AutoRotate")
      .Field("isRotating", &AutoRotate::isRotating)
      .Field("isWorldSpace", &AutoRotate::isWorldSpace)
      .Field("rotateSpeed", &AutoRotate::rotateSpeed)
      .Field("isBouncing", &AutoRotate::isBouncing)
      .Field("bounceAmount", &AutoRotate::bounceAmount)
      .Field("bounceDuration", &AutoRotate::bounceDuration);
}

}  // namespace isles
