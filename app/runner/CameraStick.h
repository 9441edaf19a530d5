#pragma once
// CameraStick: the joystick direction that walks the player along a world direction. The player turns its
// stick angle into a heading relative to the camera (heading = 90 - stick angle + camera yaw, in degrees;
// yaw 0 faces +z, 90 faces +x), so the runners that steer it invert that here. Stateless.
#include "engine/core/Math.h"

namespace isles {

class CameraStick {
 public:
  // A unit stick for `worldDirection` (its height ignored) under a camera of yaw `cameraYaw` degrees;
  // zero for a direction with no horizontal length.
  static engine::Vec2 For(const engine::Vec3& worldDirection, float cameraYaw);
  // The main camera's yaw in degrees; 0 without a main camera.
  static float MainCameraYaw();
};

}  // namespace isles
