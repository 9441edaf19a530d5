/*
 * Swings a node in a repeating stroke. Awake() stores the resting rotation, OnEnable() rewinds the
 * clock, and Update() turns AngleAt() into a rotation applied on top of the rest.
 */
#include "game/player/ToolSwing.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneNode.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"

namespace isles {

void ToolSwing::Awake() { rest_ = GetNode().GetLocalRotation(); }

void ToolSwing::OnEnable() {
  elapsed_ = 0.0f;
  // Poses the tool at the raised angle immediately, without waiting for the next frame.
  Update();
}

float ToolSwing::AngleAt(float elapsed) const {
  if (period <= 0.0f) return raisedAngle;
  // Kept off 0 and 1 because both `strike` and `1 - strike` are divisors below.
  const float strike = std::clamp(strikeAt, 0.01f, 0.99f);
  const float u = std::fmod(std::max(elapsed, 0.0f), period) / period;
  if (u < strike) {
    const float down = u / strike;
    // With the defaults, 0.1875 s gives u = 0.25 and down = 0.5, so the angle is -80 + 110 * 0.25
    // = -52.5.
    return raisedAngle + (struckAngle - raisedAngle) * down * down;  // gathers speed into the blow
  }
  const float up = (u - strike) / (1.0f - strike);
  // This curve has zero slope at both ends, so the tool leaves the strike and reaches the top
  // gently.
  const float eased = up * up * (3.0f - 2.0f * up);
  return struckAngle + (raisedAngle - struckAngle) * eased;
}

void ToolSwing::Update() {
  const float angle = AngleAt(elapsed_);
  elapsed_ += engine::Time::DeltaTime();
  // Wrapping keeps the overshoot past the period and stops the clock from growing until small time
  // steps lose precision.
  if (period > 0.0f && elapsed_ >= period) elapsed_ = std::fmod(elapsed_, period);
  // Composed from the stored rest, not the current rotation, so the angles do not add up from
  // frame to frame.
  GetNode().SetLocalRotation(rest_ * glm::angleAxis(glm::radians(angle), engine::Vec3(1.0f, 0.0f, 0.0f)));
}

void ToolSwing::Register(engine::TypeRegistry& types) {
  types.ComponentClass<ToolSwing>("ToolSwing")
      .Field("period", &ToolSwing::period)
      .Field("strikeAt", &ToolSwing::strikeAt)
      .Field("raisedAngle", &ToolSwing::raisedAngle)
      .Field("struckAngle", &ToolSwing::struckAngle);
}

}  // namespace isles
