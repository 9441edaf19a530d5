/*
 * Turns radius, height and axis into a world-space segment with a radius. Setters report through
 * ShapeChanged so that the physics world rebuilds the shape.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetAxis(int axis) {
  if (axis < 0 || axis > 2) {
    Log::Warning("physics",
                 "capsule axis " + std::to_string(axis) + " is not 0, 1 or 2; kept " + std::to_string(axis_));
    return;
  }
  axis_ = axis;
  ShapeChanged();
}

WorldShape CapsuleCollider::BuildWorldShape(const Mat4& m) const {
  const Frame f = FrameOf(m);
  const int a = axis_;
  // The modulo picks the other two axes: for axis 1, scales 2 and 0.
  const float radius = std::abs(radius_) * std::max(f.scale[(a + 1) % 3], f.scale[(a + 2) % 3]);
  // Radius 0.5 and height 2 at unit scale give 0.5 each way; height 0.8 clamps to 0, a sphere.
  const float halfSegment = std::max(0.0f, 0.5f * std::abs(height_) * f.scale[a] - radius);
  const Vec3 centre(m * Vec4(GetCenter(), 1.0f));
  const Vec3 reach = f.axes[a] * halfSegment;
  return WorldShape::Capsule(centre - reach, centre + reach, radius);
}

}  // namespace engine
