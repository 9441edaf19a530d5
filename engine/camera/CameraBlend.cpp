/*
 * Turns a blend's style into a duration and a weight; EaseInOut follows the smoothstep curve, so
 * progress 0.25 gives about 0.156 and 0.5 gives 0.5.
 */
#include "engine/camera/CameraBlend.h"

#include <algorithm>

namespace engine {

float CameraBlendDefinition::BlendTime() const {
  return style == CameraBlendStyle::Cut ? 0.0f : std::max(0.0f, duration);
}

float CameraBlendDefinition::Weight(float progress) const {
  const float t = std::clamp(progress, 0.0f, 1.0f);
  switch (style) {
    case CameraBlendStyle::Cut: return 1.0f;
    case CameraBlendStyle::Linear: return t;
    case CameraBlendStyle::EaseInOut: return t * t * (3.0f - 2.0f * t);
  }
  return 1.0f;
}

}  // namespace engine
