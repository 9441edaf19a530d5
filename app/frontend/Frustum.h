#pragma once
// A view volume as six planes taken from a view-projection matrix (OpenGL clip conventions), for culling
// bounding spheres before they are drawn.
#include <array>

#include "engine/core/Math.h"

namespace isles {

class Frustum {
 public:
  Frustum() = default;
  explicit Frustum(const engine::Mat4& viewProjection) {
    const engine::Mat4 m = glm::transpose(viewProjection);  // rows of the matrix as columns
    planes_ = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (engine::Vec4& p : planes_) p /= glm::length(engine::Vec3(p));
    valid_ = true;
  }

  // False only when the sphere lies wholly outside one plane; an unset frustum keeps everything.
  bool MayContain(const engine::Vec3& center, float radius) const {
    if (!valid_) return true;
    for (const engine::Vec4& p : planes_) {
      if (glm::dot(engine::Vec3(p), center) + p.w < -radius) return false;
    }
    return true;
  }

 private:
  std::array<engine::Vec4, 6> planes_{};
  bool valid_ = false;
};

}  // namespace isles
