#pragma once
// MoxaCameraExtensions: viewport and screen-to-world helpers for the heads-up display. Viewport coordinates
// run 0 ... 1 from the bottom-left corner of the screen, with z the distance in front of the camera in
// metres; a screen-overlay element's world corners are screen pixels.
#include "engine/core/Math.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace isles::MoxaCameraExtensions {

// `point` lies inside the viewport and in front of the camera.
bool IsPointVisible(const engine::Camera& camera, const engine::Vec3& point);

// The world point `depth` metres in front of `camera` behind the centre of a screen-overlay element; a
// negative `depth` means the camera's near clip distance.
engine::Vec3 OverlayCanvasElementWorldPosition(const engine::Camera& camera, engine::RectTransform& canvasElement,
                                               float depth);

}  // namespace isles::MoxaCameraExtensions
