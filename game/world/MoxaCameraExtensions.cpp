/*
 * Converts between world and screen space for the heads-up display, in two functions that keep no
 * state.
 */
#include "game/world/MoxaCameraExtensions.h"

#include "engine/camera/Camera.h"
#include "engine/ui/RectTransform.h"

namespace isles::MoxaCameraExtensions {

// The bounds are strict, so a point on the edge is not visible. The z test rules out points behind
// the camera, whose x and y alone could pass.
bool IsPointVisible(const engine::Camera& camera, const engine::Vec3& point) {
  const engine::Vec3 viewport = camera.WorldToViewportPoint(point);
  return viewport.x > 0.0f && viewport.x < 1.0f && viewport.y > 0.0f && viewport.y < 1.0f && viewport.z > 0.0f;
}

engine::Vec3 OverlayCanvasElementWorldPosition(const engine::Camera& camera, engine::RectTransform& canvasElement,
                                               float depth) {
  const auto corners = canvasElement.GetWorldCorners();
  engine::Vec2 centre{0.0f};
  for (const engine::Vec3& corner : corners) centre += engine::Vec2(corner.x, corner.y);
  // Corners at x 100, 300, 300 and 100 give a centre x of 200.
  centre /= static_cast<float>(corners.size());
  if (depth < 0.0f) depth = camera.nearClipPlane;
  return camera.ScreenToWorldPoint({centre.x, centre.y, depth});
}

}  // namespace isles::MoxaCameraExtensions
