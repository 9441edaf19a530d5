/*
 * Mixes two camera states into one, part by part, for blending.
 */
#include "engine/camera/CameraState.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

namespace engine {

CameraState BlendStates(const CameraState& from, const CameraState& to, float weight) {
  // A weight of 1.2 acts as 1, so a blend cannot overshoot `to`.
  const float w = std::clamp(weight, 0.0f, 1.0f);
  CameraState out;
  out.position = from.position + (to.position - from.position) * w;
  // Normalizing removes the rounding error slerp leaves, so the result stays a unit rotation.
  out.rotation = glm::normalize(glm::slerp(from.rotation, to.rotation, w));
  const auto mix = [w](float a, float b) { return a + (b - a) * w; };
  out.lens.fieldOfView = mix(from.lens.fieldOfView, to.lens.fieldOfView);
  out.lens.nearClipPlane = mix(from.lens.nearClipPlane, to.lens.nearClipPlane);
  out.lens.farClipPlane = mix(from.lens.farClipPlane, to.lens.farClipPlane);
  return out;
}

}  // namespace engine
