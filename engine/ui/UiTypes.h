#pragma once
// Small value types of the UI model. Rect coordinates are in a rect transform's own space: x right, y up,
// the origin at its pivot.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

struct Rect {
  Vec2 min{0.0f};
  Vec2 size{0.0f};

  float x() const { return min.x; }
  float y() const { return min.y; }
  float width() const { return size.x; }
  float height() const { return size.y; }
  Vec2 max() const { return min + size; }
  Vec2 center() const { return min + size * 0.5f; }
  bool Contains(const Vec2& p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
  }

  friend bool operator==(const Rect&, const Rect&) = default;
};

enum class Axis : std::uint8_t { Horizontal = 0, Vertical = 1 };

// Where content sits inside a box: rows top to bottom, columns left to right.
enum class Alignment : std::uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// 0 = left, 0.5 = centre, 1 = right.
inline float HorizontalFraction(Alignment a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
// 0 = top, 0.5 = middle, 1 = bottom.
inline float VerticalFraction(Alignment a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

// Space kept free inside a box, in the box's units.
struct Padding {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;

  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
  friend bool operator==(const Padding&, const Padding&) = default;
};

}  // namespace engine
