/*
 * Computes where the products of a stack go, one Next call per product, without touching the
 * scene. Each walk keeps a cursor that only moves on, so products must be fed in stacking order.
 */
#include "framework/core/StackLayout.h"

#include <algorithm>
#include <cmath>

namespace isles::stack_layout {

// Carries like an odometer, x into z into y. From (0,0,0) with both limits 3, the fourth call
// gives (0,0,1) and the tenth (0,1,0).
glm::ivec3 GridWalk::Next() {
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
      // Steps from centre to centre: heights 0.2 and 0.4 lie 0.3 apart.
      q_.y += previousHeight_ * 0.5f + height * 0.5f;
    } else {
      q_ = engine::Vec3(0.0f, 0.0f, -(depth_ * static_cast<float>(i) / static_cast<float>(stackHeight_)));
    }
  }
  previousHeight_ = height;
  return q_;
}

void CarryColumnWalk::StartRow(float width) {
  // A hair of slack so that products exactly as wide as the row still count as fitting once.
  const float fits = width > 0.0f ? std::floor((rowWidth_ + 1e-4f) / width) : 1.0f;
  // A product wider than the row floors to 0 but still gets one slot.
  slotsInRow_ = std::max(1, static_cast<int>(fits));
  slotWidth_ = width;
  slot_ = 0;
  rowDepth_ = 0.0f;
}

CarryColumnWalk::Place CarryColumnWalk::Next(const engine::Vec3& size) {
  if (!started_) {
    StartRow(size.x);
    started_ = true;
  } else if (columnHeight_ > 0.0f && heightInColumn_ > 0.0f && heightInColumn_ + size.y > columnHeight_) {
    // An empty column never gets here, so a product taller than the column is still placed.
    heightInColumn_ = 0.0f;
    if (++slot_ == slotsInRow_) {
      rowZ_ -= rowDepth_;
      StartRow(size.x);
    }
  }
  // Centres the row on x = 0: three slots of width 0.3 sit at -0.3, 0 and 0.3.
  const float across = (static_cast<float>(slot_) - static_cast<float>(slotsInRow_ - 1) * 0.5f) * slotWidth_;
  Place place;
  place.position = engine::Vec3(across, heightInColumn_, rowZ_);
  place.rise = columnHeight_ > 0.0f ? heightInColumn_ / columnHeight_ : 0.0f;
  heightInColumn_ += size.y;
  rowDepth_ = std::max(rowDepth_, size.z);
  return place;
}

}  // namespace isles::stack_layout
