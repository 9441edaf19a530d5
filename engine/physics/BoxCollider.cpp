/*
 * Turns the collider's centre, size and node matrix into a world-space oriented box.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

namespace engine {

void BoxCollider::SetSize(const Vec3& size) {
  size_ = size;
  ShapeChanged();
}

WorldShape BoxCollider::BuildWorldShape(const Mat4& m) const {
  const Frame f = FrameOf(m);
  WorldShape s;
  s.kind = ShapeKind::Box;
  s.p0 = s.p1 = Vec3(m * Vec4(GetCenter(), 1.0f));
  for (int i = 0; i < 3; ++i) {
    s.axes[i] = f.axes[i];
    // Half extents stay non-negative even for a negative size: -2 at scale 3 gives 3.
    s.half[i] = 0.5f * std::abs(size_[i]) * f.scale[i];
  }
  return s;
}

}  // namespace engine
