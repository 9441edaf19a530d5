// The node tweens beyond plain moves: rotations, look-at, jumps, shakes and punches.
#include <algorithm>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/SceneNode.h"
#include "engine/tween/Tweens.h"
#include "tests/kit/WorldFixture.h"

namespace {

using engine::Ease;
using engine::Quat;
using engine::RotateMode;
using engine::SceneNode;
using engine::TweenHandle;
using engine::Vec3;
namespace Tweens = engine::Tweens;

// Signed difference of two angles in degrees, in (-180, 180].
float AngleDelta(float a, float b) {
  // fmod keeps the sign of its first argument, so d lies between -360 and 360 and one correction
  // is enough. For 10 and 350 it gives -340, which becomes 20; for -2.5 and 357.5 it gives 0, so
  // equal headings match however they are written.
  float d = std::fmod(a - b, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

using TweenMotionTest = testkit::WorldFixture;

// `yaw` is the target angle, or the amount to turn by when `relative` is set. The expected yaws
// are in degrees, a quarter of the way through and at the end.
struct RotateCase {
  const char* name;
  RotateMode mode;
  bool relative;
  float yaw;
  float yawAtQuarter;
  float yawAtEnd;
};

TEST_F(TweenMotionTest, ShortestRotationsTurnTheShortWayAndEulerRotationsTurnThroughTheAngles) {
  // Every node starts at yaw 0. The short way to 350 is -10 degrees, so a quarter of it is -2.5,
  // or 357.5; through the angles it is 350 / 4 = 87.5. Turning by 720 ends where it began, so only
  // the quarter value of 180 shows that it turned at all.
  const RotateCase cases[] = {
      {"shortest to 350", RotateMode::Shortest, false, 350.0f, 357.5f, 350.0f},
      {"euler to 350", RotateMode::Euler, false, 350.0f, 87.5f, 350.0f},
      {"euler by 720", RotateMode::Euler, true, 720.0f, 180.0f, 0.0f},
  };
  for (const RotateCase& c : cases) {
    auto& node = CreateNode(c.name);
    Tweens::RotateLocal(node, Vec3(0, c.yaw, 0), 1.0f, c.mode).SetEase(Ease::Linear).SetRelative(c.relative);
    // 15 of the 60 frames in the 1 s tween. Linear easing makes a quarter of the time a quarter of
    // the angle.
    StepFrames(15);
    EXPECT_NEAR(AngleDelta(node.GetLocalEulerAngles().y, c.yawAtQuarter), 0.0f, 1e-2f) << c.name;
    StepFrames(45);
    EXPECT_NEAR(AngleDelta(node.GetLocalEulerAngles().y, c.yawAtEnd), 0.0f, 1e-3f) << c.name;
    EXPECT_NEAR(node.GetLocalEulerAngles().x, 0.0f, 1e-3f) << c.name;
  }
}

TEST_F(TweenMotionTest, AWorldRotationOfAChildEndsAtThatWorldRotation) {
  auto& parent = CreateNode("parent");
  parent.SetLocalEulerAngles(Vec3(0, 90, 0));
  auto& child = CreateNode("child", &parent);
  // The parent is turned by 90 degrees, so the child's local yaw has to end at -90. Writing the
  // target as a local rotation would leave the child at 90 in the world.
  Tweens::Rotate(child, Vec3(0, 0, 0), 0.2f);
  StepSeconds(0.3);
  // A quaternion and its negative are the same rotation, so the size of the dot product is
  // compared with 1.
  EXPECT_NEAR(std::abs(glm::dot(child.GetRotation(), engine::kIdentityRotation)), 1.0f, 1e-6f);
}

struct LookAtCase {
  Vec3 point;
  engine::AxisConstraint constraint;
  Vec3 forward;
};

TEST_F(TweenMotionTest, ALookAtTurnsTheNodeToFaceThePoint) {
  const float r = std::sqrt(0.5f);
  // The second and third rows share a point 45 degrees up. Without a constraint the node tilts
  // towards it, (0.707, 0.707, 0); with Vertical the height is ignored and it faces level along x.
  const LookAtCase cases[] = {
      {Vec3(10, 0, 2), engine::AxisConstraint::None, Vec3(10, 0, 2) / glm::length(Vec3(10, 0, 2))},
      {Vec3(10, 10, 0), engine::AxisConstraint::None, Vec3(r, r, 0)},
      {Vec3(10, 10, 0), engine::AxisConstraint::Vertical, Vec3(1, 0, 0)},
      {Vec3(0, 0, -5), engine::AxisConstraint::Vertical, Vec3(0, 0, -1)},
  };
  for (const LookAtCase& c : cases) {
    auto& node = CreateNode("looker");
    node.SetPosition(Vec3(0, 0, 0));
    TweenHandle h = Tweens::LookAt(node, c.point, 0.1f, c.constraint);
    StepSeconds(0.2);
    EXPECT_FALSE(h.IsActive());
    const Vec3 f = node.Forward();
    EXPECT_NEAR(f.x, c.forward.x, 1e-4f);
    EXPECT_NEAR(f.y, c.forward.y, 1e-4f);
    EXPECT_NEAR(f.z, c.forward.z, 1e-4f);
  }
}

// `power` is the height of each hop above the straight line from start to end, not above the
// start.
struct JumpCase {
  Vec3 start;
  Vec3 end;
  float power;
  int jumps;
};

TEST_F(TweenMotionTest, AJumpEndsOnItsEndPositionAndPeaksAtItsHeight) {
  const JumpCase cases[] = {
      {Vec3(0, 0, 0), Vec3(4, 0, 2), 2.0f, 1},
      {Vec3(1, 1, 1), Vec3(1, 3, 1), 1.5f, 1},
      {Vec3(0, 0, 0), Vec3(3, 0, 0), 1.0f, 2},
  };
  for (const JumpCase& c : cases) {
    auto& node = CreateNode("hopper");
    node.SetPosition(c.start);
    Tweens::Jump(node, c.end, c.power, c.jumps, 1.0f).SetEase(Ease::Linear);
    // Starts far below any real height so that the first frame replaces it.
    float highest = -1e9f;  // height above the straight line from start to end
    for (int frame = 1; frame <= 60; ++frame) {
      StepFrame();
      const float p = frame / 60.0f;
      // The line rises with the jump: in the second case it is at y = 2 on frame 30, so a peak of
      // 1.5 means y = 3.5. Linear easing keeps p in step with the tween.
      const float baseline = c.start.y + (c.end.y - c.start.y) * p;
      highest = std::max(highest, node.GetPosition().y - baseline);
      if (c.jumps == 2 && frame == 30) {
        EXPECT_NEAR(node.GetPosition().y, baseline, 1e-4f) << "between hops";
      }
    }
    // The highest point is only sampled once per frame. A single jump is at its middle on frame 30
    // and a double one on frames 15 and 45, so the peaks are met exactly; a new case needs a jump
    // count that does the same.
    EXPECT_NEAR(highest, c.power, 1e-4f);
    EXPECT_EQ(node.GetPosition(), c.end);
  }
}

struct Pose {
  Vec3 position;
  Quat rotation;
  Vec3 scale;
};

// `start` launches the tween on the node it is given and returns the handle that the loop polls.
struct SwingCase {
  const char* name;
  std::function<TweenHandle(SceneNode&)> start;
};

TEST_F(TweenMotionTest, ShakesAndPunchesSwingAwayAndEndExactlyOnTheStartValue) {
  const SwingCase cases[] = {
      {"full random rotation shake",
       [](SceneNode& n) {
         return Tweens::ShakeRotation(n, 0.7f, 8.0f, 12.0f, 90.0f, true, engine::ShakeMode::FullRandom);
       }},
      {"harmonic rotation shake", [](SceneNode& n) { return Tweens::ShakeRotation(n, 0.5f, Vec3(0, 30, 10)); }},
      {"position shake without fade",
       [](SceneNode& n) { return Tweens::ShakePosition(n, 0.4f, Vec3(0.3f), 20.0f, 45.0f, false); }},
      {"scale shake", [](SceneNode& n) { return Tweens::ShakeScale(n, 0.3f, Vec3(0.2f, 0.4f, 0)); }},
      {"scale punch", [](SceneNode& n) { return Tweens::PunchScale(n, Vec3(0.5f), 0.5f, 8.0f, 0.5f); }},
      {"single-swing punch", [](SceneNode& n) { return Tweens::PunchScale(n, Vec3(1.3f), 0.18f, 1.0f, 1.0f); }},
      {"rotation punch", [](SceneNode& n) { return Tweens::PunchRotation(n, Vec3(0, 0, 25), 0.4f); }},
      {"position punch", [](SceneNode& n) { return Tweens::PunchPosition(n, Vec3(0, 1, 0), 0.4f, 5.0f, 0.2f); }},
  };
  for (const SwingCase& c : cases) {
    auto& node = CreateNode(c.name);
    // A pose away from zero, identity and unit scale, so that a tween that ended on those defaults
    // instead of the start value would fail.
    node.SetLocalPosition(Vec3(1, 2, 3));
    node.SetLocalEulerAngles(Vec3(10, 20, 30));
    node.SetLocalScale(Vec3(1.5f));
    // Read back from the node after the setters and before the tween starts, which makes exact
    // comparison possible at the end.
    const Pose start{node.GetLocalPosition(), node.GetLocalRotation(), node.GetLocalScale()};
    TweenHandle h = c.start(node);
    bool moved = false;
    // Runs until the tween reports its end. The longest case takes 0.7 s, 42 frames, so the limit
    // of 120 only matters for one that never finishes.
    for (int frame = 0; frame < 120 && h.IsActive(); ++frame) {
      StepFrame();
      const bool rotated = std::abs(glm::dot(node.GetLocalRotation(), start.rotation)) < 1.0f - 1e-6f;
      // Each case drives just one of the three, so a change in any of them counts as the swing.
      // Without this check, a tween that did nothing would pass the comparisons below.
      if (node.GetLocalPosition() != start.position || node.GetLocalScale() != start.scale || rotated) moved = true;
    }
    EXPECT_FALSE(h.IsActive()) << c.name;
    EXPECT_TRUE(moved) << c.name;
    EXPECT_EQ(node.GetLocalPosition(), start.position) << c.name;
    EXPECT_EQ(node.GetLocalScale(), start.scale) << c.name;
    EXPECT_NEAR(std::abs(glm::dot(node.GetLocalRotation(), start.rotation)), 1.0f, 1e-6f) << c.name;
  }
}

TEST_F(TweenMotionTest, AShakeWithTheSameSeedRepeatsExactly) {
  // The first run records and the second compares bit for bit. 20 frames are a third of a second,
  // so the 0.7 s shake is still swinging at every sample.
  float first[20];
  for (int run = 0; run < 2; ++run) {
    RestartWorld();  // reseeds the engine's generator
    auto& node = CreateNode("tree");
    Tweens::ShakeRotation(node, 0.7f, 8.0f, 12.0f, 90.0f, true, engine::ShakeMode::FullRandom);
    for (int frame = 0; frame < 20; ++frame) {
      StepFrame();
      const float x = node.GetLocalRotation().x;
      if (run == 0) {
        first[frame] = x;
      } else {
        EXPECT_EQ(x, first[frame]) << "frame " << frame;
      }
    }
  }
}

}  // namespace
