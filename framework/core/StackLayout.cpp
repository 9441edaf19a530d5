/*
 * Turns a running count of products into local positions, by grid cell or by column height; both
 * walks keep state between calls, so a new layout needs a new walk.
 */
#include "framework/core/StackLayout.h"

namespace isles::stack_layout {

glm::ivec3 GridWalk::Next() {
  // Wrapping happens before the cell is taken: limits 2 and 2 give (0,0,0), (1,0,0), (0,0,1),
  // (1,0,1), (0,1,0).
  if (x_ == xLimit_) {
    x_ = 0;
    ++z_;
  }
  if (z_ == zLimit_) {
    z_ = 0;
    ++y_;
  }
  const glm::ivec3 cell(x_, y_, z_);
  ++x_;
  return cell;
}

engine::Vec3 GridPosition(const glm::ivec3& cell, const engine::Vec3& origin, float spacingX, float spacingY,
                          float spacingZ) {
  return origin + engine::Vec3(static_cast<float>(cell.x) * spacingX, static_cast<float>(cell.y) * spacingY,
                               static_cast<float>(cell.z) * spacingZ);
}

engine::Vec3 BackColumnWalk::Next(float height) {
  const int i = index_++;
  if (i > 0) {
    if (i % stackHeight_ != 0) {
      // Half of each height separates the centres: 0.4 below 0.6 rises by 0.5.
      q_.y += previousHeight_ * 0.5f + height * 0.5f;
    } else {
      q_ = engine::Vec3(0.0f, 0.0f, -(depth_ * static_cast<float>(i) / static_cast<float>(stackHeight_)));
    }
  }
  previousHeight_ = height;
  return q_;
}

}  // namespace isles::stack_layout
