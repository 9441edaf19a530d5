#pragma once
// StackingConfig: the tuning of carried columns — how a product flies onto a carrier's column and how the
// column leans while its carrier runs. One data asset named "StackingConfig" at the resources root, loaded
// once per world through SequencerHelper::Stacking(). Durations in seconds, angles in degrees, distances in
// the carrier's local units.
#include "engine/core/Math.h"
#include "engine/reflect/AnimationCurve.h"
#include "engine/reflect/Asset.h"

namespace engine {
class TypeRegistry;
}

namespace isles {

class StackingConfig : public engine::Asset {
 public:
  // Constructed values (also what a world falls back on when the content has no "StackingConfig"): a
  // 0.3 s flight along a straight progress curve with a one-unit arc, and a gentle lean.
  float AnimDuration = 0.3f;
  float MaxElevation = 1.0f;
  float MaxLean = 0.1f;
  // Backward displacement over the lean input (stack fraction × speed × MaxLean).
  engine::AnimationCurve StackLeanCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 0.5f);
  // Arc height (× MaxElevation) over normalised flight time; 0 at both ends keeps flights continuous.
  engine::AnimationCurve ElevationChange = DefaultElevation();
  // Progress 0..1 along the flight over normalised flight time.
  engine::AnimationCurve MoveCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  bool ScrambleCharacterStacks = false;
  engine::Vec3 MaxScrambleAngle{0.0f};

  static void Register(engine::TypeRegistry& types);

 private:
  static engine::AnimationCurve DefaultElevation();
};

}  // namespace isles
