#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/EulerRotationCache.h"

namespace {

using engine::EulerRotationCache;
using engine::QuatFromEulerDegrees;
using engine::Vec3;

bool SameRotation(const engine::Quat& a, const engine::Quat& b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-6f; }

// A spin whose speed is edited while it runs (a tween of the field, the inspector) takes the new speed at once,
// including back to no spin at all.
TEST(EulerRotationCacheTest, FollowsTheDegreesAsTheyChange) {
  EulerRotationCache cache;
  const Vec3 speeds[] = {{0, 0, 0}, {0, 2, 0}, {0, 2, 0}, {0, -4, 0}, {10, 0, 30}, {0, 0, 0}};
  for (const Vec3& degrees : speeds) {
    EXPECT_TRUE(SameRotation(cache.For(degrees), QuatFromEulerDegrees(degrees)))
        << degrees.x << "," << degrees.y << "," << degrees.z;
  }
}

}  // namespace
