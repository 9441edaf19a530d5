/*
 * Checks the pure shape geometry with no world or nodes: whether two shapes overlap, how far and
 * which way one must move to leave the other, and where a ray first meets a shape. Overlaps and
 * rays run from tables of named cases, while separations are written out one by one. Boxes are
 * given by centre, rotation and half extents, and Quat(1, 0, 0, 0) is the identity because glm
 * takes w first. Touching shapes count as overlapping but need no separation, and both sides of
 * that boundary are pinned down here.
 */
#include <cmath>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/ShapeGeometry.h"

namespace {

using engine::Quat;
using engine::Vec3;
using engine::WorldShape;

// Turns about the vertical axis; at 45 degrees a unit cube reaches 0.707 along x and z instead of
// 0.5.
Quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), Vec3(0, 1, 0)); }

struct OverlapCase {
  const char* name;
  WorldShape a;
  WorldShape b;
  bool overlap;
};
void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }

class ShapeOverlapTest : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(ShapeOverlapTest, OverlapIsDecidedByTheShapesNotTheirBounds) {
  const OverlapCase& c = GetParam();
  EXPECT_EQ(engine::ShapesOverlap(c.a, c.b), c.overlap);
  EXPECT_EQ(engine::ShapesOverlap(c.b, c.a), c.overlap) << "the test is symmetric";
  // The check runs one way only: overlapping shapes must have overlapping bounds, but bounds may
  // overlap around shapes that do not, as in the box corner case.
  if (c.overlap) {
    EXPECT_TRUE(engine::BoundsOf(c.a).Overlaps(engine::BoundsOf(c.b))) << "bounds cover the shapes";
  }
}

// Half extents, so this makes a cube with sides of 1 and faces 0.5 from its centre.
const Vec3 kUnit(0.5f);

INSTANTIATE_TEST_SUITE_P(
    Pairs, ShapeOverlapTest,
    ::testing::Values(
        OverlapCase{"SpheresTouching", WorldShape::Sphere(Vec3(0), 1), WorldShape::Sphere(Vec3(2, 0, 0), 1), true},
        OverlapCase{"SpheresApart", WorldShape::Sphere(Vec3(0), 1), WorldShape::Sphere(Vec3(2.01f, 0, 0), 1), false},
        OverlapCase{"CrossedCapsules", WorldShape::Capsule(Vec3(-2, 0, 0), Vec3(2, 0, 0), 0.2f),
                    WorldShape::Capsule(Vec3(0, 0.3f, -2), Vec3(0, 0.3f, 2), 0.2f), true},
        OverlapCase{"CapsulesPassingAbove", WorldShape::Capsule(Vec3(-2, 0, 0), Vec3(2, 0, 0), 0.2f),
                    WorldShape::Capsule(Vec3(0, 0.5f, -2), Vec3(0, 0.5f, 2), 0.2f), false},
        OverlapCase{"SphereBesideTheMiddleOfACapsule", WorldShape::Capsule(Vec3(0, -3, 0), Vec3(0, 3, 0), 0.5f),
                    WorldShape::Sphere(Vec3(1.4f, 0, 0), 1), true},
        OverlapCase{"SphereNearABoxCornerButOutOfReach", WorldShape::Box(Vec3(0), Quat(1, 0, 0, 0), kUnit),
                    WorldShape::Sphere(Vec3(1.1f, 1.1f, 1.1f), 0.9f), false},
        OverlapCase{"SphereReachingABoxFace", WorldShape::Box(Vec3(0), Quat(1, 0, 0, 0), kUnit),
                    WorldShape::Sphere(Vec3(1.3f, 0, 0), 0.85f), true},
        OverlapCase{"CapsuleThroughABox", WorldShape::Box(Vec3(0), Quat(1, 0, 0, 0), kUnit),
                    WorldShape::Capsule(Vec3(-5, 0.2f, 0.2f), Vec3(5, 0.2f, 0.2f), 0.01f), true},
        OverlapCase{"CapsulePassingAnEdge", WorldShape::Box(Vec3(0), Quat(1, 0, 0, 0), kUnit),
                    WorldShape::Capsule(Vec3(-5, 0.8f, 0.8f), Vec3(5, 0.8f, 0.8f), 0.4f), false},
        OverlapCase{"CapsuleGrazingAnEdge", WorldShape::Box(Vec3(0), Quat(1, 0, 0, 0), kUnit),
                    WorldShape::Capsule(Vec3(-5, 0.8f, 0.8f), Vec3(5, 0.8f, 0.8f), 0.45f), true},
        OverlapCase{"RotatedBoxesWithOverlappingBounds", WorldShape::Box(Vec3(0), Yaw(45), kUnit),
                    WorldShape::Box(Vec3(1, 0, 1), Quat(1, 0, 0, 0), kUnit), false},
        OverlapCase{"RotatedBoxCornerInAFace", WorldShape::Box(Vec3(0), Yaw(45), kUnit),
                    WorldShape::Box(Vec3(1.15f, 0, 0), Quat(1, 0, 0, 0), kUnit), true},
        // Two boxes standing on edges that cross: between 1.414 and 1.915 apart only the axis across both
        // edges separates them.
        OverlapCase{"BoxesSeparatedOnlyByTheAxisAcrossTwoEdges",
                    WorldShape::Box(Vec3(0), glm::angleAxis(glm::radians(45.0f), Vec3(0, 0, 1)), kUnit),
                    WorldShape::Box(Vec3(0, 1.6f, 0), glm::angleAxis(glm::radians(45.0f), Vec3(1, 0, 0)), kUnit),
                    false},
        OverlapCase{"BoxesMeetingEdgeToEdge",
                    WorldShape::Box(Vec3(0), glm::angleAxis(glm::radians(45.0f), Vec3(0, 0, 1)), kUnit),
                    WorldShape::Box(Vec3(0, 1.3f, 0), glm::angleAxis(glm::radians(45.0f), Vec3(1, 0, 0)), kUnit),
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShapeSeparationTest, ASpherePartlyInABoxIsPushedOutThroughTheNearFace) {
  // The normal is the direction in which the first shape has to move. The sphere reaches back to x
  // = 0.3 and the face is at x = 0.5, so the depth is 0.2.
  const auto s = engine::Separate(WorldShape::Sphere(Vec3(0.8f, 0, 0), 0.5f),
                                  WorldShape::Box(Vec3(0), Quat(1, 0, 0, 0), kUnit));
  ASSERT_TRUE(s.has_value());
  EXPECT_NEAR(s->normal.x, 1.0f, 1e-5f);
  EXPECT_NEAR(s->depth, 0.2f, 1e-5f);
}

TEST(ShapeSeparationTest, ACapsuleWhoseCoreIsInsideABoxLeavesByTheShortestWay) {
  // A standing capsule sunk into a floor slab: up is the short way out.
  const auto s = engine::Separate(WorldShape::Capsule(Vec3(0, -0.2f, 0), Vec3(0, 1, 0), 0.3f),
                                  WorldShape::Box(Vec3(0, -1, 0), Quat(1, 0, 0, 0), Vec3(10, 1, 10)));
  ASSERT_TRUE(s.has_value());
  EXPECT_NEAR(s->normal.y, 1.0f, 1e-5f);
  EXPECT_NEAR(s->depth, 0.5f, 1e-5f);
}

TEST(ShapeSeparationTest, ABoxIsPushedOutOfASphereAwayFromIt) {
  // With the box as first argument the push turns round: the sphere reaches down to z = 0.2, the
  // box up to z = 0.5, and the box leaves towards -z by 0.3.
  const auto s = engine::Separate(WorldShape::Box(Vec3(0), Quat(1, 0, 0, 0), kUnit),
                                  WorldShape::Sphere(Vec3(0, 0, 1.2f), 1.0f));
  ASSERT_TRUE(s.has_value());
  EXPECT_NEAR(s->normal.z, -1.0f, 1e-5f);
  EXPECT_NEAR(s->depth, 0.3f, 1e-5f);
}

TEST(ShapeSeparationTest, BoxesSeparateAlongTheAxisOfLeastOverlap) {
  // The boxes overlap by 0.1 along x, 0.8 along y and 1.0 along z, so x is the shortest way out.
  const auto s = engine::Separate(WorldShape::Box(Vec3(0.9f, 0.2f, 0), Quat(1, 0, 0, 0), kUnit),
                                  WorldShape::Box(Vec3(0), Quat(1, 0, 0, 0), kUnit));
  ASSERT_TRUE(s.has_value());
  EXPECT_NEAR(s->normal.x, 1.0f, 1e-5f);
  EXPECT_NEAR(s->depth, 0.1f, 1e-5f);
}

// Both pairs meet exactly at x = 0.5. A push of depth zero would have no use, so the result is
// empty here although ShapesOverlap accepts touching shapes.
TEST(ShapeSeparationTest, ShapesThatOnlyTouchNeedNoPush) {
  EXPECT_FALSE(
      engine::Separate(WorldShape::Sphere(Vec3(1, 0, 0), 0.5f), WorldShape::Box(Vec3(0), Quat(1, 0, 0, 0), kUnit))
          .has_value());
  EXPECT_FALSE(
      engine::Separate(WorldShape::Sphere(Vec3(1, 0, 0), 0.5f), WorldShape::Sphere(Vec3(0), 0.5f)).has_value());
}

struct RayCase {
  const char* name;
  WorldShape shape;
  Vec3 origin;
  Vec3 direction;
  float distance;  // < 0: no hit
  Vec3 normal;
};
void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }

class ShapeRayTest : public ::testing::TestWithParam<RayCase> {};

TEST_P(ShapeRayTest, ARayHitsTheShapesSurfaceWithItsNormal) {
  const RayCase& c = GetParam();
  // The direction is normalised first, so table entries may have any nonzero length and the
  // distances are in world units.
  const auto hit = engine::RaycastShape(c.shape, c.origin, glm::normalize(c.direction), 100.0f);
  if (c.distance < 0.0f) {
    EXPECT_FALSE(hit.has_value());
    // The normal of a miss is never compared; those rows only fill the field.
    return;
  }
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
  EXPECT_NEAR(glm::distance(hit->normal, c.normal), 0.0f, 1e-4f);
}

// In the rotated box case the ray runs at z = 0.1 so that it meets one face rather than the edge
// between two. That face satisfies |x - 5| + |z| = 0.707, which gives x = 5.1 - 0.707 = 4.393. A
// ray that starts inside a shape counts as a miss, and so does a shape behind the origin.
INSTANTIATE_TEST_SUITE_P(
    Rays, ShapeRayTest,
    ::testing::Values(
        RayCase{"Sphere", WorldShape::Sphere(Vec3(5, 0, 0), 1), Vec3(0), Vec3(1, 0, 0), 4.0f, Vec3(-1, 0, 0)},
        RayCase{"CapsuleSide", WorldShape::Capsule(Vec3(5, -1, 0), Vec3(5, 1, 0), 0.5f), Vec3(0, 0.5f, 0),
                Vec3(1, 0, 0), 4.5f, Vec3(-1, 0, 0)},
        RayCase{"CapsuleCap", WorldShape::Capsule(Vec3(0, 2, 0), Vec3(0, 4, 0), 0.5f), Vec3(0), Vec3(0, 1, 0), 1.5f,
                Vec3(0, -1, 0)},
        RayCase{"BoxFace", WorldShape::Box(Vec3(0, 0, 5), Quat(1, 0, 0, 0), kUnit), Vec3(0), Vec3(0, 0, 1), 4.5f,
                Vec3(0, 0, -1)},
        RayCase{"RotatedBoxFace", WorldShape::Box(Vec3(5, 0, 0), Yaw(45), kUnit), Vec3(0, 0, 0.1f), Vec3(1, 0, 0),
                5.1f - std::sqrt(0.5f), glm::normalize(Vec3(-1, 0, 1))},
        RayCase{"MissBeside", WorldShape::Sphere(Vec3(5, 2, 0), 1), Vec3(0), Vec3(1, 0, 0), -1.0f, Vec3(0)},
        RayCase{"StartsInside", WorldShape::Box(Vec3(0), Quat(1, 0, 0, 0), kUnit), Vec3(0), Vec3(1, 0, 0), -1.0f,
                Vec3(0)},
        RayCase{"PointsAway", WorldShape::Sphere(Vec3(-5, 0, 0), 1), Vec3(0), Vec3(1, 0, 0), -1.0f, Vec3(0)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
