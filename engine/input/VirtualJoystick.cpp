/*
 * Turns finger offsets and fed directions into one stored direction no longer than 1. Drag and
 * Hold share SetDirection, which applies the dead zone and the clamp, while SetState clamps by
 * itself. Drag measures from the origin that Press stored.
 */
#include "engine/input/VirtualJoystick.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/reflect/TypeRegistry.h"

namespace engine {

void VirtualJoystick::SetDirection(const Vec2& raw) {
  const float length = glm::length(raw);
  // A length equal to the dead zone also reads zero. Above it nothing is rescaled: with a radius
  // of 100, a drag of 150 pixels gives 1.5, cut to 1, and one of 30 stays 0.3.
  if (!(length > deadZone) || length == 0.0f) {  // also catches NaN input
    direction_ = Vec2(0.0f);
  } else {
    direction_ = length > 1.0f ? raw / length : raw;
  }
}

void VirtualJoystick::Press(const Vec2& screenPoint) {
  pressed_ = true;
  origin_ = screenPoint;
  direction_ = Vec2(0.0f);
}

void VirtualJoystick::Drag(const Vec2& screenPoint) {
  if (!pressed_) return;
  SetDirection(radius > 0.0f ? (screenPoint - origin_) / radius : Vec2(0.0f));
}

void VirtualJoystick::Release() {
  pressed_ = false;
  direction_ = Vec2(0.0f);
}

void VirtualJoystick::Hold(const Vec2& direction) {
  SetDirection(direction);
  // Tested after the dead zone, so a direction too weak to count releases the stick too.
  pressed_ = direction_ != Vec2(0.0f);
}

void VirtualJoystick::SetState(const State& state) {
  // The dead zone is not applied here, so a recorded direction comes back unchanged even if
  // deadZone has since grown.
  const float length = glm::length(state.direction);
  if (!std::isfinite(length))
    direction_ = Vec2(0.0f);
  else
    direction_ = length > 1.0f ? state.direction / length : state.direction;
  origin_ = std::isfinite(state.origin.x) && std::isfinite(state.origin.y) ? state.origin : Vec2(0.0f);
  pressed_ = state.pressed;
}

float VirtualJoystick::Magnitude() const { return glm::length(direction_); }

void VirtualJoystick::Register(TypeRegistry& types) {
  types.ComponentClass<VirtualJoystick>("VirtualJoystick")
      .Field("radius", &VirtualJoystick::radius)
      .Field("deadZone", &VirtualJoystick::deadZone)
      .Method("Release", &VirtualJoystick::Release);
}

}  // namespace engine
