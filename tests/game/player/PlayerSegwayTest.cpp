/*
 * Follows a segway ride from ToggleSegway(true) to its timed end. A ride changes the player's
 * speed, height, animator and segway node, counts itself in the preferences and shows its
 * countdown on the HUD. When time runs out the player undoes these changes and the GameManager
 * starts the wait for the next pick-up. Stored ride counts and speed levels are read during the
 * ride, so tests write them before the step that uses them.
 */
#include <gtest/gtest.h>

#include "engine/ui/TextLabel.h"
#include "framework/core/GameManager.h"
#include "framework/core/Lazy.h"
#include "tests/game/player/PlayerTestScene.h"

namespace {

// Whole-second waits land exactly on frames of a quarter second.
constexpr float kQuarter = 0.25f;

class PlayerSegwayTest : public playertest::PlayerTest {
 protected:
  void SetUp() override {
    MakeMainCamera();
    hud = &MakeHud();
    manager = &CreateNode("GameManager").AddComponent<isles::GameManager>();
    MakePlayer();
    // The segway is a child of the player's node, so it can only be made after MakePlayer. It
    // starts inactive so that a ride has something to switch on.
    segway = &CreateNode("Segway", &player->GetNode());
    segway->SetActive(false);
    player->segway = segway;
  }

  // Steps in quarter-second frames, so 109.5 s is exactly 438 frames and leaves no rounding at the
  // ends of a ride.
  void Ride(double seconds) { StepSeconds(seconds, kQuarter); }
  std::string Shown() const { return hud->segwayTimerText->text; }

  isles::MainHud* hud = nullptr;
  isles::GameManager* manager = nullptr;
  engine::SceneNode* segway = nullptr;
};

TEST_F(PlayerSegwayTest, StartingARideLiftsTheRiderShowsTheSegwayAndRaisesTheSpeed) {
  const float groundY = player->GetNode().GetPosition().y;
  player->ToggleSegway(true);
  EXPECT_TRUE(player->isSegwayActive);
  EXPECT_TRUE(segway->IsActiveSelf());
  EXPECT_TRUE(Animator().GetBool("IsSegwayActive"));
  EXPECT_FLOAT_EQ(player->speed, 7.5f);
  EXPECT_FLOAT_EQ(player->GetNode().GetPosition().y, groundY + 0.4f);
  EXPECT_EQ(Prefs().GetInt("SegwayCount", 0), 1);
  EXPECT_EQ(Shown(), "02:00");
}

// The ride count stored beforehand and the ride length in seconds expected from it.
struct RideCase {
  int earlierRides;
  int seconds;
};

class SegwayRideLengthTest : public PlayerSegwayTest, public ::testing::WithParamInterface<RideCase> {};

TEST_P(SegwayRideLengthTest, EachRideLastsFifteenSecondsLongerUpToThreeMinutes) {
  Prefs().SetInt("SegwayCount", GetParam().earlierRides);
  const float groundY = player->GetNode().GetPosition().y;
  player->ToggleSegway(true);
  // Stops half a second before the end, where the clock still reads 00:01, so a part of a second
  // is shown as a whole one. The next second carries the ride half a second past its end.
  Ride(GetParam().seconds - 0.5);
  EXPECT_TRUE(player->isSegwayActive);
  EXPECT_EQ(Shown(), "00:01");
  Ride(1.0);
  EXPECT_FALSE(player->isSegwayActive);
  EXPECT_FALSE(segway->IsActiveSelf());
  EXPECT_FALSE(Animator().GetBool("IsSegwayActive"));
  EXPECT_FLOAT_EQ(player->GetNode().GetPosition().y, groundY);
  EXPECT_FLOAT_EQ(player->speed, 4.0f) << "speed level 0 of the ride's end list";
  EXPECT_TRUE(manager->isSegwayTimerActive);
  // About half a second of the 2 s wait has passed, so roughly 1.5 s must be left.
  EXPECT_GT(manager->segwayTimer, 1.0f) << "the pick-up comes back 2 s after the end";
}

// The length is 120 + 15 x earlier rides, capped at 180: three rides give 165, four give 180, and
// seven would give 225 but stay at 180.
INSTANTIATE_TEST_SUITE_P(Rides, SegwayRideLengthTest,
                         ::testing::Values(RideCase{0, 120}, RideCase{1, 135}, RideCase{2, 150},
                                           RideCase{3, 165}, RideCase{4, 180}, RideCase{7, 180}));

TEST_F(PlayerSegwayTest, LockingInputPausesTheCountdownAndTheHudKeepsTheLastValue) {
  player->ToggleSegway(true);
  Ride(10.0);
  // 120 - 10 = 110 s, shown as 01:50. The 30 locked seconds must not count, so 109.5 s more leaves
  // half a second and the last second ends the ride.
  EXPECT_EQ(Shown(), "01:50");
  player->DisableUserInput();
  Ride(30.0);
  EXPECT_EQ(Shown(), "01:50");
  EXPECT_TRUE(player->isSegwayActive);
  player->EnableUserInput();
  Ride(109.5);
  EXPECT_TRUE(player->isSegwayActive);
  Ride(1.0);
  EXPECT_FALSE(player->isSegwayActive);
}

TEST_F(PlayerSegwayTest, ASpeedUpgradeDuringARideKeepsTheSegwaySpeedAndCountsAtTheRidesEnd) {
  player->ToggleSegway(true);
  player->SetPlayerSpeed(3);
  EXPECT_FLOAT_EQ(player->speed, 7.5f);
  EXPECT_EQ(Prefs().GetInt("SetPlayerSpeed", 0), 3);
  // A first ride lasts 120 s, so 121 s is safely past its end. Only then does level 3 show, as
  // 5.2.
  Ride(121.0);
  ASSERT_FALSE(player->isSegwayActive);
  EXPECT_FLOAT_EQ(player->speed, 5.2f);
}

// Level 9 lies past the end of the list, so the index is held at the last entry, 6.0.
TEST_F(PlayerSegwayTest, ASpeedLevelBeyondTheEndListEndsTheRideAtItsLastEntry) {
  Prefs().SetInt("SetPlayerSpeed", 9);
  player->ToggleSegway(true);
  Ride(121.0);
  ASSERT_FALSE(player->isSegwayActive);
  EXPECT_FLOAT_EQ(player->speed, 6.0f);
}

// A second start must not lift the rider to 0.8 or count another ride. The end at 121 s also shows
// that the length was not raised to 135 s.
TEST_F(PlayerSegwayTest, StartingARideWhileRidingChangesNothing) {
  const float groundY = player->GetNode().GetPosition().y;
  player->ToggleSegway(true);
  player->ToggleSegway(true);
  EXPECT_FLOAT_EQ(player->GetNode().GetPosition().y, groundY + 0.4f);
  EXPECT_EQ(Prefs().GetInt("SegwayCount", 0), 1);
  Ride(121.0);
  EXPECT_FALSE(player->isSegwayActive);
  EXPECT_FLOAT_EQ(player->GetNode().GetPosition().y, groundY);
}

TEST_F(PlayerSegwayTest, RidingReplacesTheFootstepsWithTheSegwayLoop) {
  engine::VirtualJoystick& stick = GiveJoystick();
  player->ToggleSegway(true);
  stick.Hold({0.0f, 1.0f});
  StepPhysicsSteps(2);
  EXPECT_FALSE(player->isWalking) << "the footsteps do not start while riding";
  // The player does pick up speed, so isWalking stays false because of the ride and not for lack
  // of movement.
  EXPECT_GT(player->currentSpeed, 0.0f);
}

}  // namespace
