/*
 * Runs bodies against solid colliders through whole physics steps and checks where they end up and
 * what velocity they keep. Each test builds its scene, sets velocities or flags, steps the world
 * and compares positions with values worked out by hand. A step lasts 0.02 s, so the usual speed
 * of 5 moves a body 0.1 per step. The cases cover stopping, sliding, being pushed out, passing
 * through, frozen axes, falling and scripted movement.
 */
#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestScene.h"

namespace {

using engine::Vec3;
using physicstest::PhysicsScene;

// The wall is 1 thick, ten steps of travel at speed 5, so a body cannot jump over it between two
// steps. It is 40 long in z, which leaves room for bodies to slide along it.
class SolidContactTest : public PhysicsScene {
 protected:
  // A wall whose near face is the plane x = 1.
  engine::SceneNode& Wall(bool trigger = false) { return Box("wall", Vec3(1.5f, 0, 0), Vec3(1, 4, 40), trigger); }
};

struct Mover {
  const char* name;
  // Called once the node already has its body, so a case may also change the node itself, as the
  // scaled sphere does.
  std::function<void(engine::SceneNode&)> addShape;
  float halfWidth;  // along x
};
// Without this the parameter, which holds a std::function, would show up in failures as raw bytes.
void PrintTo(const Mover& c, std::ostream* os) { *os << c.name; }

class SolidStopTest : public SolidContactTest, public ::testing::WithParamInterface<Mover> {};

TEST_P(SolidStopTest, ABodyRunningIntoAWallStopsAtItsFace) {
  Wall();
  auto& mover = Node("mover", Vec3(-2, 0, 0));
  auto& body = mover.AddComponent<engine::PhysicsBody>();
  GetParam().addShape(mover);
  body.SetVelocity(Vec3(5, 0, 0));
  // Unhindered, the mover would cover 6 units and end at x = 4, beyond the wall, so a missing
  // contact cannot pass by chance.
  StepPhysicsSteps(60);
  EXPECT_NEAR(mover.GetPosition().x, 1.0f - GetParam().halfWidth, 1e-3f);
  EXPECT_NEAR(body.GetVelocity().x, 0.0f, 1e-4f) << "the part of the velocity into the wall is lost";
}

// The half width is in world units after scaling: radius 0.5 at scale 2 gives 1.0. The lying
// capsule also gives 1.0, because its height of 2 runs along x and includes the caps.
INSTANTIATE_TEST_SUITE_P(
    Shapes, SolidStopTest,
    ::testing::Values(
        Mover{"Sphere", [](engine::SceneNode& n) { n.AddComponent<engine::SphereCollider>().SetRadius(0.5f); },
              0.5f},
        Mover{"Capsule",
              [](engine::SceneNode& n) {
                auto& c = n.AddComponent<engine::CapsuleCollider>();
                c.SetRadius(0.4f);
                c.SetHeight(1.8f);
              },
              0.4f},
        Mover{"LyingCapsule",
              [](engine::SceneNode& n) {
                auto& c = n.AddComponent<engine::CapsuleCollider>();
                c.SetRadius(0.3f);
                c.SetHeight(2.0f);
                c.SetAxis(0);
              },
              1.0f},
        Mover{"Box", [](engine::SceneNode& n) { n.AddComponent<engine::BoxCollider>().SetSize(Vec3(0.8f)); }, 0.4f},
        Mover{"ScaledSphere",
              [](engine::SceneNode& n) {
                n.SetLocalScale(Vec3(2));
                n.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
              },
              1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SolidContactTest, ABodyMovingAtAnAngleSlidesAlongTheWall) {
  Wall();
  auto& ball = Ball("ball", Vec3(0, 0, 0));
  BodyOf(ball).SetVelocity(Vec3(5, 0, 5));
  StepPhysicsSteps(50);  // one second
  EXPECT_NEAR(ball.GetPosition().x, 0.5f, 1e-3f);
  // Five units in one second is the full z speed, so contact in every later step must not slow the
  // ball along the wall.
  EXPECT_NEAR(ball.GetPosition().z, 5.0f, 1e-3f) << "the push-out takes nothing along the wall";
  EXPECT_NEAR(BodyOf(ball).GetVelocity().z, 5.0f, 1e-4f);
}

TEST_F(SolidContactTest, ABodyIsPushedOutOfARotatedWallAlongItsFace) {
  auto& wall = Box("wall", Vec3(0), Vec3(2, 4, 20), false);
  wall.SetEulerAngles(Vec3(0, 45, 0));
  // The centre is 0.9 * cos 45° = 0.636 along the wall's normal, inside the half thickness of 1.
  // It has to end at 1 + 0.5 = 1.5 along the normal and keep its 0.636 along the face.
  auto& ball = Ball("ball", Vec3(0.9f, 0, 0));
  StepPhysicsSteps(1);
  // Pushed out through the nearest face, along the wall's own x axis, to a radius off the face plane.
  const Vec3 normal = wall.Right();
  EXPECT_NEAR(glm::dot(ball.GetPosition(), normal), 1.5f, 1e-3f);
  EXPECT_NEAR(glm::length(ball.GetPosition() - normal * glm::dot(ball.GetPosition(), normal)),
              0.9f * std::sqrt(0.5f), 1e-3f);
}

TEST_F(SolidContactTest, ABodyInACornerIsHeldByBothWalls) {
  Wall();
  // Its near face is the plane z = 1, so a ball of radius 0.5 is held at 0.5 on both axes.
  // Resolving one wall must not push the ball back into the other.
  Box("back", Vec3(0, 0, 1.5f), Vec3(40, 4, 1), false);
  auto& ball = Ball("ball", Vec3(0));
  BodyOf(ball).SetVelocity(Vec3(5, 0, 5));
  StepPhysicsSteps(30);
  EXPECT_NEAR(ball.GetPosition().x, 0.5f, 1e-3f);
  EXPECT_NEAR(ball.GetPosition().z, 0.5f, 1e-3f);
}

struct PassThrough {
  const char* name;
  // Runs after both nodes are complete and before the first step, so the ball never touches the
  // wall in its original state.
  std::function<void(engine::SceneNode& wall, engine::SceneNode& ball)> setUp;
};
void PrintTo(const PassThrough& c, std::ostream* os) { *os << c.name; }

class PassThroughTest : public SolidContactTest, public ::testing::WithParamInterface<PassThrough> {};

TEST_P(PassThroughTest, TheBodyGoesThrough) {
  auto& wall = Wall();
  auto& ball = Ball("ball", Vec3(-2, 0, 0));
  BodyOf(ball).SetVelocity(Vec3(5, 0, 0));
  GetParam().setUp(wall, ball);
  StepPhysicsSteps(50);
  // Fifty steps of 0.1 from x = -2 give 3.0. The tolerance is tight enough that even a brief
  // contact on the way would show.
  EXPECT_NEAR(ball.GetPosition().x, 3.0f, 1e-3f);
}

// In the last case the wall becomes a child of the ball, so its collider belongs to the same body,
// and a body must not be blocked by its own colliders.
INSTANTIATE_TEST_SUITE_P(
    Cases, PassThroughTest,
    ::testing::Values(PassThrough{"TriggerWall",
                                  [](engine::SceneNode& w, engine::SceneNode&) {
                                    w.GetComponent<engine::Collider>()->SetTrigger(true);
                                  }},
                      PassThrough{"DisabledWall",
                                  [](engine::SceneNode& w, engine::SceneNode&) {
                                    w.GetComponent<engine::Collider>()->SetEnabled(false);
                                  }},
                      PassThrough{"LayersThatDoNotInteract",
                                  [](engine::SceneNode& w, engine::SceneNode& b) {
                                    w.SetLayer(5);
                                    b.SetLayer(6);
                                    w.GetWorld()->GetSystem<engine::PhysicsWorld>().SetLayerCollision(5, 6, false);
                                  }},
                      PassThrough{"WallOnTheBodyItself",
                                  [](engine::SceneNode& w, engine::SceneNode& b) { w.SetParent(&b, true); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SolidContactTest, AKinematicBodyPutInsideAWallIsNotPushedNorMovedByItsVelocity) {
  Wall();
  auto& ball = Ball("ball", Vec3(1.5f, 0, 0));
  BodyOf(ball).SetKinematic(true);
  BodyOf(ball).SetVelocity(Vec3(5, 0, 0));
  StepPhysicsSteps(10);
  // Compared exactly, since a kinematic body must not be touched at all; its velocity alone would
  // have carried it 1 unit in ten steps.
  EXPECT_EQ(ball.GetPosition(), Vec3(1.5f, 0, 0));
}

TEST_F(SolidContactTest, AnEntranceColliderBlocksUntilItIsSwitchedOff) {
  auto& wall = Wall();
  auto& ball = Ball("ball", Vec3(-2, 0, 0));
  BodyOf(ball).SetVelocity(Vec3(5, 0, 0));
  StepPhysicsSteps(50);
  EXPECT_NEAR(ball.GetPosition().x, 0.5f, 1e-3f);
  ColliderOf(wall).SetEnabled(false);
  // The wall took the velocity away when the ball stopped, so it has to be set again before the
  // ball can move on.
  BodyOf(ball).SetVelocity(Vec3(5, 0, 0));
  StepPhysicsSteps(10);
  EXPECT_NEAR(ball.GetPosition().x, 1.5f, 1e-3f);
}

TEST_F(SolidContactTest, TwoDynamicBodiesPushEachOtherApart) {
  // The centres are 0.5 apart and the radii add up to 1. Both balls have to give way, so a push
  // applied to only one of them would fail the last two checks.
  auto& a = Ball("a", Vec3(-0.25f, 0, 0));
  auto& b = Ball("b", Vec3(0.25f, 0, 0));
  StepPhysicsSteps(3);
  EXPECT_GE(glm::distance(a.GetPosition(), b.GetPosition()), 1.0f - 1e-3f);
  EXPECT_LT(a.GetPosition().x, -0.25f);
  EXPECT_GT(b.GetPosition().x, 0.25f);
}

TEST_F(SolidContactTest, FrozenPositionAxesNeitherMoveByVelocityNorByPushOut) {
  Box("floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20), false);
  auto& ball = Ball("ball", Vec3(0, 0.2f, 0));  // sunk 0.3 into the floor
  auto& body = BodyOf(ball);
  body.SetFreezePosition(glm::bvec3(false, true, false));
  body.SetVelocity(Vec3(1, 3, 1));
  StepPhysicsSteps(10);
  // Neither the velocity, worth 0.6 in ten steps, nor the push out of the floor may change y,
  // while x and z still travel 0.2.
  EXPECT_FLOAT_EQ(ball.GetPosition().y, 0.2f);
  EXPECT_NEAR(ball.GetPosition().x, 0.2f, 1e-4f);
  EXPECT_NEAR(ball.GetPosition().z, 0.2f, 1e-4f);
  // The frozen part of the velocity is cleared rather than merely ignored, so it cannot build up
  // and act later.
  EXPECT_EQ(body.GetVelocity().y, 0.0f);
}

TEST_F(SolidContactTest, FrozenRotationAxesMaskTheAngularVelocity) {
  auto& ball = Ball("ball", Vec3(0));
  auto& body = BodyOf(ball);
  body.SetFreezeRotation(glm::bvec3(true, false, true));
  // Angular velocity is in radians per second: pi / 2 about y for one second is 90 degrees.
  body.SetAngularVelocity(Vec3(3, glm::pi<float>() / 2, 3));
  StepPhysicsSteps(50);  // a quarter turn about y, nothing about x or z
  EXPECT_NEAR(ball.GetEulerAngles().y, 90.0f, 0.05f);
  // Folds the angle into a range around zero, so that 359.9995 counts as -0.0005 and not as almost
  // a full turn.
  EXPECT_NEAR(std::fmod(ball.GetEulerAngles().x + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f);
  EXPECT_NEAR(std::fmod(ball.GetEulerAngles().z + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f);
}

struct Fall {
  const char* name;
  bool gravity;
  // Set once before stepping; at -5 without gravity the ball drops 2.5 in the 0.5 s of the test.
  float startVelocityY;
  bool freezeY;
  bool falls;
};
void PrintTo(const Fall& c, std::ostream* os) { *os << c.name; }

class FallTest : public SolidContactTest, public ::testing::WithParamInterface<Fall> {};

TEST_P(FallTest, ABodyFallsOnlyWhenTheGameLetsIt) {
  auto& ball = Ball("ball", Vec3(0, 10, 0));
  auto& body = BodyOf(ball);
  body.SetUseGravity(GetParam().gravity);
  body.SetVelocity(Vec3(0, GetParam().startVelocityY, 0));
  body.SetFreezePosition(glm::bvec3(false, GetParam().freezeY, false));
  StepPhysicsSteps(25);
  if (GetParam().falls) {
    EXPECT_LT(ball.GetPosition().y, 9.0f);
  } else {
    // The frozen case has both gravity and a downward velocity, so the freeze must win over the
    // two together.
    EXPECT_FLOAT_EQ(ball.GetPosition().y, 10.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, FallTest,
                         ::testing::Values(Fall{"NoGravityAtRest", false, 0.0f, false, false},
                                           Fall{"GameSetsAFallingVelocity", false, -5.0f, false, true},
                                           Fall{"Gravity", true, 0.0f, false, true},
                                           Fall{"GravityWithYFrozen", true, -5.0f, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Drives its body the way the game's characters do: forward at a fixed speed, and once the vertical speed
// exceeds 0.1 it falls faster by 55 m/s² of its own.
class Walker : public engine::Component {
 public:
  float speed = 5.0f;
  void FixedUpdate() override {
    // Needs a PhysicsBody on the same node, since the pointer is used at once.
    auto* body = GetNode().GetComponent<engine::PhysicsBody>();
    const float vy = body->GetVelocity().y;
    const float dt = engine::Time::DeltaTime();
    // Sideways speed is renewed every step, so contacts cannot slow the walker for long. Vertical
    // speeds up to 0.1 are reset to zero, so a fall starts only if gravity adds more than 0.1 in
    // one step, which at 0.02 s means more than 5 m/s². From then on the walker adds 55 * 0.02 =
    // 1.1 m/s per step itself.
    body->SetVelocity(Vec3(speed, std::abs(vy) > 0.1f ? vy - 55.0f * dt : 0.0f, 0));
  }
};

TEST_F(SolidContactTest, AWalkerStaysOnTheFloorFallsOffItsEdgeAndLandsBelow) {
  Box("upper", Vec3(0, -0.5f, 0), Vec3(10, 1, 10), false);  // top at y = 0, ends at x = 5
  // It spans x = 0 to 20, and the walker reaches only about x = 9. Falling 5 m at 55 m/s² or more
  // brings it down at 23 m/s or faster, about half a metre per step, so the floor is made 2 thick.
  Box("lower", Vec3(10, -6, 0), Vec3(20, 2, 10), false);    // top at y = -5
  auto& ball = Ball("walker", Vec3(0, 0.5f, 0));
  ball.AddComponent<Walker>();
  BodyOf(ball).SetUseGravity(true);
  StepPhysicsSteps(40);  // 4 m: still on the upper floor
  EXPECT_NEAR(ball.GetPosition().y, 0.5f, 0.01f);
  // The walker leaves the edge just after x = 5 and needs at most about 0.43 s to fall, so part of
  // the remaining second is left to come to rest.
  StepPhysicsSteps(50);
  EXPECT_NEAR(ball.GetPosition().y, -4.5f, 0.01f) << "fell and came to rest on the lower floor";
  EXPECT_NEAR(BodyOf(ball).GetVelocity().y, 0.0f, 0.2f);
}

TEST_F(SolidContactTest, MovePositionPlacesTheBodyAtTheNextStep) {
  auto& ball = Ball("ball", Vec3(0));
  BodyOf(ball).MovePosition(Vec3(3, 0, 0));
  // The move is only stored here. The node must not change until the step applies it.
  EXPECT_EQ(ball.GetPosition(), Vec3(0));
  StepPhysicsSteps(1);
  EXPECT_EQ(ball.GetPosition(), Vec3(3, 0, 0));
}

}  // namespace
