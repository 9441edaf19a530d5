#pragma once
// VectorExtensions: distances on the ground plane (y ignored), in world units.
#include <cmath>

#include "engine/core/Math.h"

namespace isles {

class VectorExtensions {
 public:
  VectorExtensions() = delete;

  static float DistanceXZ(const engine::Vec3& source, const engine::Vec3& target) {
    const float dx = target.x - source.x;
    const float dz = target.z - source.z;
    return std::sqrt(dx * dx + dz * dz);
  }
};

}  // namespace isles
