#pragma once
// MoneyPayoutAnimation: on a note template, the burst-and-fly of one note from a pile to a target (the HUD's
// money point): the note bursts upwards along `_explodeCurve` while it shakes, punches its scale, then flies
// to the target along `_moveCurve` in 0.3 s and calls the finish callback. The flight ends early when the
// target disappears; the callback still runs. Seconds and metres.
#include "engine/core/Component.h"
#include "engine/core/InplaceFunction.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/reflect/AnimationCurve.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {
class SceneNode;
class Trail;
class TypeRegistry;
}  // namespace engine

namespace isles {

class MoneyPayoutAnimation : public engine::Component {
 public:
  using FinishCallback = engine::InplaceFunction<void(), 48>;
  static constexpr float kFlightSeconds = 0.3f;

  engine::Vec3 _explosionPoint{0.0f};
  // Editor fields.
  engine::AnimationCurve _moveCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  engine::AnimationCurve _explodeCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  float _explodeDuration = 0.3f;
  float _explodeRadius = 1.0f;
  float _explodePunch = 1.3f;
  engine::Ref<engine::Trail> _trailRenderer;
  float _rotationStrength = 60.0f;
  int _rotationVibrato = 10;
  int _rotationRandomness = 10;
  // State.
  engine::Ref<engine::SceneNode> _targetTransform;
  float _explodeDurationFactor = 1.0f;
  float _explodeRadiusFactor = 1.0f;
  engine::RoutineHandle _explodeRoutine;
  FinishCallback _finishCallback;

  // Starts the animation towards `targetTransform` (may be null: the note bursts and finishes in place).
  void Play(engine::SceneNode* targetTransform, FinishCallback callback);
  engine::Routine Explode();

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
