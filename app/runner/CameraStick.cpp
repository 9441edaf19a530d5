/*
 * Converts a walking direction in the world into stick input relative to the camera, and reads the
 * main camera's yaw for that purpose.
 */
#include "app/runner/CameraStick.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/SceneNode.h"

namespace isles {

engine::Vec2 CameraStick::For(const engine::Vec3& worldDirection, float cameraYaw) {
  const float length = std::sqrt(worldDirection.x * worldDirection.x + worldDirection.z * worldDirection.z);
  // The negated test also centres the stick when the length is NaN.
  if (!(length > 1e-6f)) return engine::Vec2(0.0f);
  // Yaw θ walks along (sin θ, cos θ).
  const float heading = glm::degrees(std::atan2(worldDirection.x, worldDirection.z));
  // With yaw 0, heading 0 gives 90 degrees, the stick (0, 1); heading 90 gives (1, 0).
  const float angle = glm::radians(90.0f - heading + cameraYaw);
  return {std::cos(angle), std::sin(angle)};
}

float CameraStick::MainCameraYaw() {
  const engine::Camera* camera = engine::Camera::Main();
  return camera != nullptr ? camera->GetNode().GetEulerAngles().y : 0.0f;
}

}  // namespace isles
