// SceneryMotion: the poses each kind of motion gives around the rest pose, and the node back at rest once the
// motion is switched off.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/SceneNode.h"
#include "engine/render/Render.h"
#include "tests/kit/WorldFixture.h"

namespace {

using engine::SceneryMotion;
using engine::Vec3;

class SceneryMotionTest : public testkit::WorldFixture {
 protected:
  // Position and scale are set before the component is added, and they are the rest pose the tests
  // measure from. The height scale of 3 differs from the 2 on the other axes, so a test can tell
  // which axes a motion changes. With a period of 4, times 1 and 3 fall on the two extremes of a
  // swing.
  SceneryMotion& Motion(SceneryMotion::Kind kind, const Vec3& at) {
    engine::SceneNode& node = CreateNode("Decoration");
    node.SetLocalPosition(at);
    node.SetLocalScale({2, 3, 2});
    auto& motion = node.AddComponent<SceneryMotion>();
    motion.motion = kind;
    motion.period = 4.0f;
    return motion;
  }
};

TEST_F(SceneryMotionTest, AnOrbitCirclesItsRestPositionNoseFirst) {
  SceneryMotion& gull = Motion(SceneryMotion::Kind::Orbit, {10, 6, -4});
  gull.radius = 5.0f;
  // Without amplitude the distance from the rest position is the radius alone.
  gull.amplitude = 0.0f;
  // The last time lies a thousand periods on, where lost precision in the time would show.
  for (double t : {0.0, 0.7, 1.9, 3.3, 4000.1}) {
    SCOPED_TRACE(t);
    const SceneryMotion::Pose now = gull.PoseAt(t);
    EXPECT_NEAR(glm::length(now.position - Vec3(10, 6, -4)), 5.0f, 1e-3f);
    // Its nose (+z) points where it goes next.
    const Vec3 next = gull.PoseAt(t + 0.01).position;
    const Vec3 nose = now.rotation * Vec3(0, 0, 1);
    EXPECT_GT(glm::dot(glm::normalize(next - now.position), nose), 0.99f);
  }
  // A negative period reverses the circling, and the nose has to turn with it; a heading fixed for
  // one direction would give a dot product near -1.
  gull.period = -4.0f;  // the other way round
  const SceneryMotion::Pose now = gull.PoseAt(1.0);
  EXPECT_GT(glm::dot(glm::normalize(gull.PoseAt(1.01).position - now.position), now.rotation * Vec3(0, 0, 1)),
            0.99f);
}

TEST_F(SceneryMotionTest, BobAndPulseSwingAboutTheRestPoseAndComeBackEachPeriod) {
  SceneryMotion& boat = Motion(SceneryMotion::Kind::Bob, {1, 0, 2});
  boat.amplitude = 0.1f;
  // A quarter period in, the swing is at its top, 0.1 up; at three quarters it is as far down.
  // Time 8 is two whole periods, which brings the boat back to rest.
  EXPECT_NEAR(boat.PoseAt(1.0).position.y, 0.1f, 1e-4f);
  EXPECT_NEAR(boat.PoseAt(3.0).position.y, -0.1f, 1e-4f);
  EXPECT_NEAR(glm::length(boat.PoseAt(8.0).position - Vec3(1, 0, 2)), 0.0f, 1e-4f);

  SceneryMotion& surf = Motion(SceneryMotion::Kind::Pulse, {0, 0, 0});
  surf.amplitude = 0.05f;
  // Phase is a fraction of the period, so a quarter puts time 0 at the peak. The scale 2 then
  // grows by 5 percent to 2.1.
  surf.phase = 0.25f;  // starts at the swell
  const SceneryMotion::Pose swell = surf.PoseAt(0.0);
  EXPECT_NEAR(swell.scale.x, 2.1f, 1e-4f);
  EXPECT_NEAR(swell.scale.z, 2.1f, 1e-4f);
  EXPECT_FLOAT_EQ(swell.scale.y, 3.0f) << "surf swells along the water, not up";
}

TEST_F(SceneryMotionTest, TheFrontEndFindsEnabledMotionsAndADisabledOneLeavesItsNodeAtRest) {
  SceneryMotion& boat = Motion(SceneryMotion::Kind::Bob, {1, 0, 2});
  boat.amplitude = 0.5f;
  // Held by reference so that the check after SetEnabled(false) reads the current list.
  const auto& listed = World().GetSystem<engine::RenderWorld>().Motions();
  ASSERT_EQ(listed.size(), 1u);
  boat.ApplyAt(1.0);
  EXPECT_NEAR(boat.GetNode().GetLocalPosition().y, 0.5f, 1e-4f);
  boat.SetEnabled(false);
  EXPECT_TRUE(listed.empty());
  EXPECT_EQ(boat.GetNode().GetLocalPosition(), Vec3(1, 0, 2));
  boat.SetEnabled(true);
  // Time 3 is the low extreme, 0.5 below the rest height of 0. Had the raised pose of 0.5 been
  // taken as rest, the result would be 0.
  boat.ApplyAt(3.0);
  EXPECT_NEAR(boat.GetNode().GetLocalPosition().y, -0.5f, 1e-4f) << "the rest pose is kept, not the last pose";
}

}  // namespace
