#pragma once
// An axis-aligned box given by its centre and half-extents (the usual mesh bounds form).
#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

struct Bounds {
  Vec3 center{0.0f};
  Vec3 extents{0.0f};  // half the size on each axis

  static Bounds FromMinMax(const Vec3& min, const Vec3& max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

  Vec3 Min() const { return center - extents; }
  Vec3 Max() const { return center + extents; }
  Vec3 Size() const { return extents * 2.0f; }

  // Grows the box so that it contains `point`.
  void Encapsulate(const Vec3& point) {
    const Vec3 lo = glm::min(Min(), point);
    const Vec3 hi = glm::max(Max(), point);
    *this = FromMinMax(lo, hi);
  }
  void Encapsulate(const Bounds& other) {
    Encapsulate(other.Min());
    Encapsulate(other.Max());
  }
  bool Contains(const Vec3& point) const {
    const Vec3 lo = Min(), hi = Max();
    return point.x >= lo.x && point.y >= lo.y && point.z >= lo.z && point.x <= hi.x && point.y <= hi.y &&
           point.z <= hi.z;
  }

  friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace engine
