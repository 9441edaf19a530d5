/*
 * Checks the shape functions behind punches, shakes, jumps and rotations without a world or a
 * clock. The tests pass a progress value straight in and compare the returned offset, height or
 * rotation with one worked out by hand. With n segments, progress k / n falls on the turning point
 * of a swing, where the easing no longer matters, so the punch and shake tests sample there.
 */
#include "engine/tween/TweenShapes.h"

#include <cmath>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace {

using engine::Ease;
using engine::ShakeMode;
using engine::Vec3;
namespace shapes = engine::tween_shapes;

void ExpectVec(const Vec3& actual, const Vec3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

TEST(TweenShapesTest, SwingCountsFollowVibratoTimesDurationWithAtLeastTwo) {
  // 12 * 0.7 is 8.4 and gives 8. 1 * 0.3 would leave no swing at all; the minimum of 2 keeps one
  // segment out and one back.
  EXPECT_EQ(shapes::SegmentsFor(12.0f, 0.7f), 8);
  EXPECT_EQ(shapes::SegmentsFor(8.0f, 0.5f), 4);
  EXPECT_EQ(shapes::SegmentsFor(1.0f, 0.3f), 2);
  EXPECT_EQ(shapes::SegmentsFor(0.0f, 5.0f), 2);
}

TEST(TweenShapesTest, APunchVisitsThePunchThenDecayingSwingsDampedByElasticityOnTheWayBack) {
  const Vec3 punch(0.5f, 0.5f, 0.5f);
  // Four segments: waypoints punch, -0.5 * punch * 2/3, +punch * 1/3, rest.
  ExpectVec(shapes::PunchOffset(punch, 4, 0.5f, 0.0f, Ease::OutQuad), Vec3(0), "start");
  ExpectVec(shapes::PunchOffset(punch, 4, 0.5f, 0.25f, Ease::OutQuad), punch, "first swing");
  // Swing k has the height (n - k) / (n - 1), here 1, 2/3, 1/3 and 0. Elasticity 0.5 scales only
  // the swing to the far side, so this one is -0.5 * 2/3 = -1/3 of the punch.
  ExpectVec(shapes::PunchOffset(punch, 4, 0.5f, 0.5f, Ease::OutQuad), punch * (-0.5f * 2.0f / 3.0f), "back");
  ExpectVec(shapes::PunchOffset(punch, 4, 0.5f, 0.75f, Ease::OutQuad), punch / 3.0f, "third swing");
  ExpectVec(shapes::PunchOffset(punch, 4, 0.5f, 1.0f, Ease::OutQuad), Vec3(0), "rest");
  // Halfway through the first segment the easing decides how far it got.
  ExpectVec(shapes::PunchOffset(punch, 4, 0.5f, 0.125f, Ease::Linear), punch * 0.5f, "linear half");
}

TEST(TweenShapesTest, ShakeSwingsStayWithinTheirStrengthAndFadeOut) {
  const Vec3 strength(8.0f, 4.0f, 2.0f);
  const int n = 10;
  for (ShakeMode mode : {ShakeMode::Harmonic, ShakeMode::FullRandom}) {
    for (int k = 1; k < n; ++k) {
      const float p = static_cast<float>(k) / n;
      const Vec3 w = shapes::ShakeOffset(strength, n, 90.0f, true, mode, 77u, p, Ease::Linear);
      // Dividing by the strength per axis makes one length enough to check all three axes. No
      // component of the strength may be 0 here.
      const Vec3 unit = w / strength;
      // The first swing has the full length, 9 / 9 = 1, and the last one before rest has 1 / 9.
      const float fade = static_cast<float>(n - k) / (n - 1);
      EXPECT_NEAR(glm::length(unit), fade, 1e-4f) << "swing " << k;
    }
    ExpectVec(shapes::ShakeOffset(strength, n, 90.0f, true, mode, 77u, 0.0f, Ease::Linear), Vec3(0), "start");
    ExpectVec(shapes::ShakeOffset(strength, n, 90.0f, true, mode, 77u, 1.0f, Ease::Linear), Vec3(0), "end");
  }
}

TEST(TweenShapesTest, AHarmonicShakeWithoutRandomnessSwingsBackAndForthOnOneLine) {
  const int n = 6;
  Vec3 previous(0.0f);
  for (int k = 1; k < n; ++k) {
    const Vec3 w = shapes::ShakeOffset(Vec3(1), n, 0.0f, false, ShakeMode::Harmonic, 5u, static_cast<float>(k) / n,
                                       Ease::Linear);
    if (k > 1) {
      // -1 needs opposite directions and lengths that do not shrink, which holds because fading is
      // off.
      EXPECT_NEAR(glm::dot(w, previous), -1.0f, 1e-4f) << "swing " << k;
    }
    previous = w;
  }
}

TEST(TweenShapesTest, DifferentSeedsGiveDifferentShakes) {
  // Progress 0.125 of 8 segments is the first turning point; at progress 0 both shakes would be
  // zero whatever the seed.
  const Vec3 a = shapes::ShakeOffset(Vec3(1), 8, 90.0f, true, ShakeMode::FullRandom, 1u, 0.125f, Ease::Linear);
  const Vec3 b = shapes::ShakeOffset(Vec3(1), 8, 90.0f, true, ShakeMode::FullRandom, 2u, 0.125f, Ease::Linear);
  EXPECT_GT(glm::length(a - b), 1e-3f);
}

TEST(TweenShapesTest, HopsPeakAtTheirMiddleAndTouchDownBetween) {
  EXPECT_FLOAT_EQ(shapes::JumpHop(0.5f, 1), 1.0f);
  // A hop follows 4u(1 - u) over its own share u: 4 * 0.25 * 0.75 = 0.75. With two hops, 0.25 is
  // already the middle of the first.
  EXPECT_FLOAT_EQ(shapes::JumpHop(0.25f, 1), 0.75f);
  EXPECT_FLOAT_EQ(shapes::JumpHop(0.25f, 2), 1.0f);
  EXPECT_FLOAT_EQ(shapes::JumpHop(0.5f, 2), 0.0f);
  EXPECT_FLOAT_EQ(shapes::JumpHop(1.0f, 3), 0.0f);
  EXPECT_FLOAT_EQ(shapes::JumpHop(1.2f, 1), 0.0f);  // an overshooting easing does not hop again
}

TEST(TweenShapesTest, SlerpTakesTheShortWayEvenWhenTheQuaternionsPointApart) {
  const engine::Quat from = engine::QuatFromEulerDegrees(Vec3(0, 10, 0));
  const engine::Quat to = -engine::QuatFromEulerDegrees(Vec3(0, 350, 0));  // same rotation, other sign
  const engine::Quat half = shapes::Slerp(from, to, 0.5f);
  // 350 degrees is the same turn as -10, so halfway from 10 lies 0 the short way and 180 the long
  // way. The absolute value accepts both q and -q, which are one rotation.
  EXPECT_NEAR(std::abs(glm::dot(half, engine::kIdentityRotation)), 1.0f, 1e-6f);
}

}  // namespace
