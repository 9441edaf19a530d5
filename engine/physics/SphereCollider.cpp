/*
 * Builds a world-space sphere from the collider's centre, radius and transform, and calls
 * ShapeChanged() whenever the radius is set.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

WorldShape SphereCollider::BuildWorldShape(const Mat4& m) const {
  const Frame f = FrameOf(m);
  const float scale = std::max({f.scale.x, f.scale.y, f.scale.z});
  // A negative radius counts by its size.
  return WorldShape::Sphere(Vec3(m * Vec4(GetCenter(), 1.0f)), std::abs(radius_) * scale);
}

}  // namespace engine
