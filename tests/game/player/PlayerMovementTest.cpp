/*
 * Steers a player with a virtual joystick and checks the turn, speed, body velocity and stored
 * position that result. Two characters are covered: the game player, driven by fixed physics steps
 * through a body, and the plain isles::Player, whose node moves on frames. Held input lasts until
 * it is changed, so one Hold drives many steps. Preferences that decide the start must be stored
 * before MakePlayer, which already runs a frame.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "framework/core/Lazy.h"
#include "game/player/Player.h"
#include "tests/game/player/PlayerTestScene.h"

namespace {

constexpr float kStep = 0.02f;  // the fixed physics step

// Gives a unit stick vector counted from screen right towards screen up: 0 degrees is (1, 0), 90
// is (0, 1) and 180 is (-1, 0).
engine::Vec2 Heading(float degrees) {
  const float r = glm::radians(degrees);
  return {std::cos(r), std::sin(r)};
}

class PlayerMovementTest : public playertest::PlayerTest {
 protected:
  // The joystick comes last because GiveJoystick assigns it through player, which is null until
  // MakePlayer has run.
  void MakeSteeredPlayer(float cameraYaw = 0.0f) {
    MakeMainCamera(cameraYaw);
    MakePlayer();
    stick = &GiveJoystick();
  }
  float Yaw() const { return player->GetNode().GetLocalEulerAngles().y; }

  engine::VirtualJoystick* stick = nullptr;
};

// One steering case. The expected forward is a unit vector in world space; its y is not compared.
struct FacingCase {
  float cameraYaw;
  float joystickDegrees;
  engine::Vec3 expectedForward;
};

class PlayerFacingTest : public PlayerMovementTest, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(PlayerFacingTest, TheJoystickTurnsThePlayerRelativeToTheCamera) {
  MakeSteeredPlayer(GetParam().cameraYaw);
  stick->Hold(Heading(GetParam().joystickDegrees));
  StepPhysicsSteps(5);
  const engine::Vec3 forward = player->GetNode().Forward();
  EXPECT_NEAR(forward.x, GetParam().expectedForward.x, 1e-4f);
  EXPECT_NEAR(forward.z, GetParam().expectedForward.z, 1e-4f);
  // The body moves where the character faces.
  const engine::Vec3 velocity = body->GetVelocity();
  EXPECT_NEAR(velocity.x, forward.x * player->currentSpeed, 1e-4f);
  EXPECT_NEAR(velocity.z, forward.z * player->currentSpeed, 1e-4f);
}

// In these rows the facing yaw equals camera yaw + 90 - stick degrees, with yaw 0 along +z and 90
// along +x. For the camera at 90 and the stick at 180 that is 90 + 90 - 180 = 0, so +z.
INSTANTIATE_TEST_SUITE_P(
    Sticks, PlayerFacingTest,
    ::testing::Values(FacingCase{0.0f, 90.0f, {0, 0, 1}},    // up the screen: away from the camera
                      FacingCase{0.0f, 0.0f, {1, 0, 0}},     // right on the screen: the camera's right
                      FacingCase{90.0f, 90.0f, {1, 0, 0}},   // camera looking along +x
                      FacingCase{90.0f, 180.0f, {0, 0, 1}},  // left of a camera looking along +x
                      FacingCase{180.0f, 90.0f, {0, 0, -1}}));

// From 170 to -170 the plain difference is -340, while the shorter way is +20. The angle therefore
// ends at 190 and is not wrapped back to -170.
TEST_F(PlayerMovementTest, TurningTakesTheShorterWayRoundThroughOneEighty) {
  MakeSteeredPlayer();
  player->angle = 170.0f;
  stick->Hold(Heading(-170.0f));
  StepPhysicsSteps(1);  // 0.02 s x 50: the whole difference in one step
  EXPECT_NEAR(player->angle, 190.0f, 1e-3f);
}

TEST_F(PlayerMovementTest, SpeedGrowsByTheAccelerationUpToTheTopSpeedAndFallsBackAtRest) {
  MakeSteeredPlayer();
  player->acceleration = 3.0f;
  stick->Hold({0.0f, 1.0f});
  // 10 steps x 0.02 s x 3.0 = 0.6.
  StepPhysicsSteps(10);
  EXPECT_NEAR(player->currentSpeed, 0.6f, 1e-4f);
  EXPECT_TRUE(player->isWalking);
  // The animator's Speed is 1 while steered and 0 at rest; it does not follow currentSpeed, which
  // is 0.6 here.
  EXPECT_FLOAT_EQ(Animator().GetFloat("Speed"), 1.0f);
  // Another 200 steps would add 12, so the result shows the cap at 5.5.
  StepPhysicsSteps(200);
  EXPECT_FLOAT_EQ(player->currentSpeed, 5.5f);

  stick->Release();
  StepPhysicsSteps(10);
  // Slowing uses the same rate: 5.5 - 0.6 = 4.9. The body's horizontal velocity is already zero by
  // then, so currentSpeed is what remains for the next start and not the actual motion.
  EXPECT_NEAR(player->currentSpeed, 4.9f, 1e-4f);
  EXPECT_FALSE(player->isWalking);
  EXPECT_FLOAT_EQ(Animator().GetFloat("Speed"), 0.0f);
  EXPECT_FLOAT_EQ(body->GetVelocity().x, 0.0f);
  EXPECT_FLOAT_EQ(body->GetVelocity().z, 0.0f);
}

TEST_F(PlayerMovementTest, AFallingPlayerKeepsFallingFasterWhileSteeredAndWhenReleased) {
  MakeSteeredPlayer();
  stick->Hold({0.0f, 1.0f});
  body->SetVelocity({0.0f, -3.0f, 0.0f});
  StepPhysicsSteps(1);
  // One steered step adds 55 x 0.02 = 1.1 downwards, taking -3 to -4.1. The released step below
  // must leave it at -4.1; a second gain would give -5.2.
  EXPECT_NEAR(body->GetVelocity().y, -3.0f - 55.0f * kStep, 1e-4f);

  stick->Release();
  StepPhysicsSteps(1);
  EXPECT_NEAR(body->GetVelocity().y, -3.0f - 55.0f * kStep, 1e-4f) << "at rest the vertical speed is kept";
}

// A slight upward speed of 0.05 counts as rest and is flattened to exactly 0, in contrast to the
// -3 of a real fall, which is kept and increased.
TEST_F(PlayerMovementTest, ABodyAtRestVerticallyWalksLevel) {
  MakeSteeredPlayer();
  body->SetVelocity({0.0f, 0.05f, 0.0f});
  stick->Hold({0.0f, 1.0f});
  StepPhysicsSteps(1);
  EXPECT_FLOAT_EQ(body->GetVelocity().y, 0.0f);
}

// player->joystick is left unassigned here, so the steps must cope with having no stick at all.
TEST_F(PlayerMovementTest, WithoutAJoystickThePlayerNeverMovesNorWalks) {
  MakeMainCamera();
  MakePlayer();
  const engine::Vec3 start = player->GetNode().GetPosition();
  StepPhysicsSteps(20);
  EXPECT_EQ(player->GetNode().GetPosition(), start);
  EXPECT_FALSE(player->isWalking);
  EXPECT_FLOAT_EQ(player->currentSpeed, 0.0f);
}

TEST_F(PlayerMovementTest, LockedInputStopsTheBodyReleasesTheStickAndIgnoresIt) {
  MakeSteeredPlayer();
  stick->Hold({0.0f, 1.0f});
  StepPhysicsSteps(20);
  // The effects are checked with no step in between, so DisableUserInput itself must reset the
  // stick, the body and the animator.
  player->DisableUserInput();
  EXPECT_FALSE(player->isActive);
  EXPECT_EQ(stick->Direction(), engine::Vec2(0.0f));
  EXPECT_EQ(body->GetVelocity(), engine::Vec3(0.0f));
  EXPECT_FLOAT_EQ(Animator().GetFloat("Speed"), 0.0f);

  stick->Hold({1.0f, 0.0f});
  const engine::Vec3 where = player->GetNode().GetPosition();
  StepPhysicsSteps(10);
  EXPECT_EQ(player->GetNode().GetPosition(), where);

  // The stick is still held from before, so enabling input is enough to make the player move
  // again.
  player->EnableUserInput();
  StepPhysicsSteps(10);
  EXPECT_NE(player->GetNode().GetPosition(), where);
}

TEST_F(PlayerMovementTest, HidingThePlayerDeactivatesItsChildrenAndShowingBringsThemBack) {
  MakeMainCamera();
  MakePlayer();
  player->HidePlayer();
  // The skin stands for the children. IsActiveSelf reads its own flag, so hiding must switch the
  // child off and not just the player's node.
  EXPECT_FALSE(Skin().GetNode().IsActiveSelf());
  player->ShowPlayer();
  EXPECT_TRUE(Skin().GetNode().IsActiveSelf());
}

// The framework's own character: moves its node every frame and turns more slowly.
class BarePlayerTest : public playertest::PlayerTest {
 protected:
  // Builds the plain character by hand. GiveJoystick cannot be used, since it writes through
  // player, which stays null in this fixture. No frame has been stepped when a test begins, so a
  // test can still set fields first.
  void SetUp() override {
    MakeMainCamera();
    engine::SceneNode& node = CreateNode("Walker");
    bare = &node.AddComponent<isles::Player>();
    stick = &CreateNode("Joystick").AddComponent<engine::VirtualJoystick>();
    bare->joystick = stick;
  }
  isles::Player* bare = nullptr;
  engine::VirtualJoystick* stick = nullptr;
};

TEST_F(BarePlayerTest, EachFrameItTurnsAQuarterOfTheWayAtSixtyFramesAndWalksItsNodeForward) {
  stick->Hold({0.0f, 1.0f});
  StepFrame();
  // A frame covers 15/60 of the remaining turn: 90 x 0.25 = 22.5 degrees. Speed grows by 3/60 =
  // 0.05.
  EXPECT_NEAR(bare->angle, 90.0f * 15.0f / 60.0f, 1e-3f);
  EXPECT_NEAR(bare->currentSpeed, 3.0f / 60.0f, 1e-5f);
  const engine::Vec3 before = bare->GetNode().GetPosition();
  const engine::Vec3 forward = bare->GetNode().Forward();
  StepFrame();
  const engine::Vec3 moved = bare->GetNode().GetPosition() - before;
  // The distance is compared with currentSpeed as it stands after the frame, so the speed is
  // raised before the node moves. The direction is only required to be roughly forward, because
  // the node goes on turning during that frame.
  EXPECT_NEAR(glm::length(moved), bare->currentSpeed / 60.0f, 1e-5f);
  EXPECT_GT(glm::dot(moved, forward), 0.0f);
  EXPECT_EQ(isles::Lazy::player.Get(), bare);
}

TEST_F(BarePlayerTest, ItKeepsItsPositionAcrossRunsWhenAskedTo) {
  bare->permanentPosition = true;
  bare->GetNode().SetPosition({3.0f, 1.0f, -4.5f});
  bare->OnApplicationFocus(false);
  const std::string stored = Prefs().GetString("PlayerPosition", "");
  EXPECT_NE(stored.find("\"x\""), std::string::npos) << stored;

  // From here on the test uses the new node; bare belongs to the world before the restart.
  RestartWorld();
  engine::SceneNode& node = CreateNode("Walker");
  // Keeping the node inactive while the component is added lets permanentPosition be set before
  // the player becomes active and looks for a stored position.
  node.SetActive(false);
  auto& again = node.AddComponent<isles::Player>();
  again.permanentPosition = true;
  node.SetActive(true);
  StepFrame();
  EXPECT_EQ(node.GetPosition(), engine::Vec3(3.0f, 1.0f, -4.5f));
}

// The fallback (-10, 0, 0) covers both a missing entry and text that cannot be parsed. The second
// case also logs a message containing the key.
TEST_F(BarePlayerTest, WithoutAStoredPositionItReadsMinusTenAlongX) {
  EXPECT_EQ(bare->GetPermanetPosition(), engine::Vec3(-10.0f, 0.0f, 0.0f));
  Prefs().SetString("PlayerPosition", "not json");
  EXPECT_EQ(bare->GetPermanetPosition(), engine::Vec3(-10.0f, 0.0f, 0.0f));
  EXPECT_TRUE(Log().Has("PlayerPosition"));
}

TEST_F(BarePlayerTest, LosingFocusStoresNothingUnlessAsked) {
  bare->OnApplicationFocus(false);
  EXPECT_FALSE(Prefs().HasKey("PlayerPosition"));
}

// The game player falls back to its start position instead of (-10, 0, 0). With island 11 unlocked
// that is z = -56; once losing focus has stored a position, the stored one wins.
TEST_F(PlayerMovementTest, TheGamePlayersStoredPositionDefaultsToItsStartPosition) {
  MakeMainCamera();
  Prefs().SetInt("island-11-unlocked", 1);
  MakePlayer();
  EXPECT_EQ(player->GetPermanetPosition(), engine::Vec3(1.0f, 0.0f, -56.0f));
  player->permanentPosition = true;
  player->GetNode().SetPosition({2.0f, 0.0f, -60.0f});
  player->OnApplicationFocus(false);
  EXPECT_EQ(player->GetPermanetPosition(), engine::Vec3(2.0f, 0.0f, -60.0f));
}

}  // namespace
