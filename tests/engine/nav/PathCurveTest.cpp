/*
 * Checks length, point and heading at a distance along a line, first on a bare Polyline and then
 * through PathCurve, a component that gives the same answers in world space through its node.
 * Distances outside the line are clamped to its ends. SampleCatmullRom turns control points into
 * samples, which a Polyline then measures, so curves and straight lines are judged by the same
 * code. PathCurve's points and shape are plain fields, and the tests expect a change to either, or
 * to the node, to show in the next query.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Math.h"
#include "engine/core/SceneNode.h"
#include "engine/nav/PathCurve.h"
#include "engine/nav/Polyline.h"
#include "tests/kit/WorldFixture.h"

namespace {

using engine::PathCurve;
using engine::PathCurveShape;
using engine::Polyline;
using engine::Vec3;

float YawDegrees(const engine::Quat& q) { return engine::EulerDegreesFromQuat(q).y; }

// Compares axis by axis, so a failure says which coordinate is off.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct AlongCase {
  float distance;
  Vec3 point;
  float yaw;  // degrees, 0 along +z, 90 along +x
};

// (0,0,0) -> (0,0,4) -> (3,0,4): 7 m, first north, then east.
class PolylineAlong : public ::testing::TestWithParam<AlongCase> {};

TEST_P(PolylineAlong, GivesThePointAndHeadingAtADistanceClampedToItsEnds) {
  const AlongCase& c = GetParam();
  Polyline line;
  const Vec3 points[] = {Vec3(0, 0, 0), Vec3(0, 0, 4), Vec3(3, 0, 4)};
  line.Assign(points);
  EXPECT_FLOAT_EQ(line.Length(), 7.0f);
  // For 5.5 the first leg uses up 4 m and the other 1.5 m run along +x, giving (1.5, 0, 4). For -1
  // and 12 the answer stays at the first and last point.
  ExpectNear(line.PointAt(c.distance), c.point);
  EXPECT_NEAR(YawDegrees(engine::LookRotation(line.DirectionAt(c.distance))), c.yaw, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Table, PolylineAlong,
                         ::testing::Values(AlongCase{-1.0f, Vec3(0, 0, 0), 0.0f},  // before the start
                                           AlongCase{0.0f, Vec3(0, 0, 0), 0.0f},
                                           AlongCase{2.5f, Vec3(0, 0, 2.5f), 0.0f},
                                           AlongCase{4.0f, Vec3(0, 0, 4), 90.0f},  // a corner turns onwards
                                           AlongCase{5.5f, Vec3(1.5f, 0, 4), 90.0f},
                                           AlongCase{7.0f, Vec3(3, 0, 4), 90.0f},
                                           AlongCase{12.0f, Vec3(3, 0, 4), 90.0f}));  // past the end

TEST(PolylineTest, DegeneratePolylinesHaveNoLengthAndSafeAnswers) {
  Polyline empty;
  EXPECT_EQ(empty.Length(), 0.0f);
  ExpectNear(empty.PointAt(3.0f), Vec3(0.0f));
  // With no segment to take a heading from, +z is given, a unit vector that can go straight into a
  // rotation.
  ExpectNear(empty.DirectionAt(3.0f), Vec3(0, 0, 1));

  Polyline single;
  // One point has no length, so it is the answer at whatever distance.
  const Vec3 one[] = {Vec3(2, 1, 2)};
  single.Assign(one);
  ExpectNear(single.PointAt(5.0f), Vec3(2, 1, 2));

  // A repeated point makes a zero-length segment: the heading there is that of the next real one.
  Polyline repeated;
  const Vec3 pts[] = {Vec3(0, 0, 0), Vec3(0, 0, 2), Vec3(0, 0, 2), Vec3(-2, 0, 2)};
  repeated.Assign(pts);
  EXPECT_FLOAT_EQ(repeated.Length(), 4.0f);
  // Two points lie at distance 2. Normalizing the empty segment between them would give no usable
  // heading.
  ExpectNear(repeated.DirectionAt(2.0f), Vec3(-1, 0, 0));
  ExpectNear(repeated.DirectionAt(4.0f), Vec3(-1, 0, 0));
  // 2 m go to the first leg, so 1 m is left along -x.
  ExpectNear(repeated.PointAt(3.0f), Vec3(-1, 0, 2));
}

TEST(PolylineTest, ACatmullRomCurvePassesThroughEveryControlPointWithoutOvershoot) {
  const Vec3 control[] = {Vec3(0, 0, 0), Vec3(0, 0, 4), Vec3(4, 0, 4), Vec3(4, 0, 0)};
  std::vector<Vec3> samples;
  engine::SampleCatmullRom(control, 8, samples);
  // Three segments of 8 steps plus the closing point make 25 samples, which puts control point i
  // at index i * 8.
  ASSERT_EQ(samples.size(), 3u * 8u + 1u);
  for (int i = 0; i < 4; ++i) ExpectNear(samples[i * 8], control[i]);
  // The control points lie within 0 to 4 on x and z; 0.6 m is the room allowed for the curve to
  // bulge at the bends.
  for (const Vec3& p : samples) {
    EXPECT_GT(p.x, -0.6f);
    EXPECT_LT(p.x, 4.6f);
    EXPECT_LT(p.z, 4.6f);
  }
  Polyline curve;
  curve.Assign(samples);
  // Through the same points, so never shorter than the 12 m polyline, and not much longer.
  EXPECT_GT(curve.Length(), 12.0f);
  EXPECT_LT(curve.Length(), 12.0f * 1.15f);

  // Collinear points give the straight line itself.
  const Vec3 line[] = {Vec3(0, 0, 0), Vec3(0, 0, 1), Vec3(0, 0, 3)};
  // The spacing is uneven on purpose, 1 m then 2 m. The vector still holds the earlier curve, so
  // the call must replace its contents: a leftover sample at x = 4 would fail the check below.
  engine::SampleCatmullRom(line, 4, samples);
  curve.Assign(samples);
  EXPECT_NEAR(curve.Length(), 3.0f, 1e-4f);
  for (const Vec3& p : samples) EXPECT_NEAR(p.x, 0.0f, 1e-5f);
}

class PathCurveTest : public testkit::WorldFixture {};

TEST_F(PathCurveTest, AnswersInWorldSpaceAndFollowsItsNode) {
  engine::SceneNode& node = CreateNode("queue");
  node.SetPosition(Vec3(10, 0, 0));
  node.SetEulerAngles(Vec3(0, 90, 0));  // local +z now points along world +x
  PathCurve& path = node.AddComponent<PathCurve>();
  path.points = {Vec3(0, 0, 0), Vec3(0, 0, 4)};
  EXPECT_FLOAT_EQ(path.GetLength(), 4.0f);
  // Local (0, 0, 1) turns into world (1, 0, 0) and is then moved by the node's 10.
  ExpectNear(path.GetPointAtDistance(1.0f), Vec3(11, 0, 0));
  EXPECT_NEAR(YawDegrees(path.GetRotationAtDistance(1.0f)), 90.0f, 1e-3f);
  // 9 m is past the 4 m end, so this is the heading of the last segment.
  ExpectNear(path.GetDirectionAtDistance(9.0f), Vec3(1, 0, 0));

  node.SetPosition(Vec3(0, 0, -5));
  // Only the node has moved; the points were not set again.
  ExpectNear(path.GetPointAtDistance(4.0f), Vec3(4, 0, -5));
  path.points.push_back(Vec3(3, 0, 4));
  // The new point adds a 3 m leg to the 4 m one, with no call to announce the change.
  EXPECT_FLOAT_EQ(path.GetLength(), 7.0f);
  path.shape = PathCurveShape::CatmullRom;
  EXPECT_GT(path.GetLength(), 7.0f);
  EXPECT_LT(path.GetLength(), 7.0f * 1.15f);
  // Past the end the curve answers with its last control point, here (4, 0, -8) in the world,
  // since local +x points along world -z.
  ExpectNear(path.GetPointAtDistance(100.0f), node.TransformPoint(Vec3(3, 0, 4)), 1e-4f);
}

}  // namespace
