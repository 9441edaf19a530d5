/*
 * Turns pointer events and a held direction into joystick calls and button clicks. Down gives a
 * pointer its role, a UI slot or the steering press, and Move and Up find it again by id, so it
 * keeps that role wherever it travels. holding_ records that Hold drove the stick, so a zero
 * direction releases it once.
 */
#include "app/frontend/PointerRouter.h"

#include <algorithm>

#include "engine/input/VirtualJoystick.h"

namespace isles {

PointerRouter::Press* PointerRouter::FindPress(PointerId id) {
  for (Press& press : uiPresses_) {
    if (press.active && press.id == id) return &press;
  }
  return nullptr;
}

void PointerRouter::Down(PointerId id, engine::Vec2 point, const PointerHit& hit, engine::VirtualJoystick* stick) {
  if (hit.ui) {
    for (Press& press : uiPresses_) {
      if (!press.active) {
        press = {id, true, hit.button};
        return;
      }
    }
    return;  // more fingers than we track: ignore this one
  }
  if (steering_.active || stick == nullptr) return;
  steering_ = {id, true, {}};
  // The pointer takes over from held keys; left set, the flag would make a zero Hold after Up
  // release the stick a second time.
  holding_ = false;
  stick->Press(point);
}

void PointerRouter::Move(PointerId id, engine::Vec2 point, engine::VirtualJoystick* stick) {
  if (steering_.active && steering_.id == id && stick != nullptr) stick->Drag(point);
}

bool PointerRouter::Up(PointerId id, const PointerHit& hitAtRelease, engine::VirtualJoystick* stick) {
  if (steering_.active && steering_.id == id) {
    steering_.active = false;
    if (stick != nullptr) stick->Release();
    return false;
  }
  Press* press = FindPress(id);
  if (press == nullptr) return false;
  // The slot is freed before Click runs, so a handler that calls back into the router finds this
  // press finished.
  press->active = false;
  engine::Button* button = press->button.Get();
  press->button = {};
  if (button == nullptr || hitAtRelease.button.Get() != button) return false;
  return button->Click();
}

void PointerRouter::CancelAll(engine::VirtualJoystick* stick) {
  if ((steering_.active || holding_) && stick != nullptr) stick->Release();
  steering_.active = false;
  holding_ = false;
  for (Press& press : uiPresses_) press = {};
}

void PointerRouter::Hold(engine::Vec2 direction, engine::VirtualJoystick* stick) {
  if (steering_.active || stick == nullptr) return;
  if (direction != engine::Vec2(0.0f)) {
    stick->Hold(direction);
    holding_ = true;
  } else if (holding_) {
    stick->Release();
    holding_ = false;
  }
}

engine::Vec2 KeyDirection(bool up, bool down, bool left, bool right) {
  const engine::Vec2 d(float(right) - float(left), float(up) - float(down));
  const float length = glm::length(d);
  return length > 0.0f ? d / length : d;
}

engine::Vec2 StickDirection(engine::Vec2 axes, float deadZone) {
  const float length = glm::length(axes);
  // The negated test also stops NaN axes. With a dead zone of 0.2, a length of 0.6 gives (0.6 -
  // 0.2) / 0.8 = 0.5.
  if (!(length > deadZone) || deadZone >= 1.0f) return engine::Vec2(0.0f);
  const float scaled = std::min(1.0f, (length - deadZone) / (1.0f - deadZone));
  return axes / length * scaled;
}

}  // namespace isles
