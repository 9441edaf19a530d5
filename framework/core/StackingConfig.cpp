#include "framework/core/StackingConfig.h"

#include "engine/reflect/TypeRegistry.h"

namespace isles {

engine::AnimationCurve StackingConfig::DefaultElevation() {
  // A hump like a thrown object's: up with slope 4, flat at 1 halfway, back down with slope -4.
  return engine::AnimationCurve({{0.0f, 0.0f, 4.0f, 4.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, -4.0f, -4.0f}});
}

void StackingConfig::Register(engine::TypeRegistry& types) {
  types.AssetClass<StackingConfig>("StackingConfig")
      .Field("AnimDuration", &StackingConfig::AnimDuration)
      .Field("MaxElevation", &StackingConfig::MaxElevation)
      .Field("MaxLean", &StackingConfig::MaxLean)
      .Field("StackLeanCurve", &StackingConfig::StackLeanCurve)
      .Field("ElevationChange", &StackingConfig::ElevationChange)
      .Field("MoveCurve", &StackingConfig::MoveCurve)
      .Field("ScrambleCharacterStacks", &StackingConfig::ScrambleCharacterStacks)
      .Field("MaxScrambleAngle", &StackingConfig::MaxScrambleAngle);
}

}  // namespace isles
