/*
 * Checks the Segway ride: its start and end, its countdown on the HUD, its speed and its sound.
 * ToggleSegway(true) starts a ride, time is then stepped past its end, and the tests compare the
 * player, the animator, the HUD text and Prefs before and after. Two entries in Prefs carry state
 * between rides: the number of rides sets the length of the next one, and the speed level decides
 * the walking speed once a ride is over. The loudness and pitch curve is also tested alone,
 * without a world.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/data/Resources.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/Template.h"
#include "engine/ui/TextLabel.h"
#include "framework/core/GameManager.h"
#include "framework/core/Lazy.h"
#include "game/player/RideSound.h"
#include "game/ui/AudioManager.h"
#include "tests/game/player/PlayerTestScene.h"

namespace {

// Whole-second waits land exactly on frames of a quarter second.
constexpr float kQuarter = 0.25f;

class PlayerSegwayTest : public playertest::PlayerTest {
 protected:
  // The camera, HUD and game manager come before MakePlayer, because it steps a frame in which the
  // player starts. The Segway node needs the player as its parent, so it follows, and it is hidden
  // until a ride shows it.
  void SetUp() override {
    MakeMainCamera();
    hud = &MakeHud();
    manager = &CreateNode("GameManager").AddComponent<isles::GameManager>();
    MakePlayer();
    segway = &CreateNode("Segway", &player->GetNode());
    segway->SetActive(false);
    player->segway = segway;
  }

  // Coarse frames keep long rides cheap: 180 s takes 720 frames.
  void Ride(double seconds) { StepSeconds(seconds, kQuarter); }
  std::string Shown() const { return hud->segwayTimerText->text; }

  isles::MainHud* hud = nullptr;
  isles::GameManager* manager = nullptr;
  engine::SceneNode* segway = nullptr;
};

TEST_F(PlayerSegwayTest, StartingARideLiftsTheRiderShowsTheSegwayAndRaisesTheSpeed) {
  const float groundY = player->GetNode().GetPosition().y;
  // A first ride lasts 120 s, hence the text 02:00. The count is stored at the start, not at the
  // end.
  player->ToggleSegway(true);
  EXPECT_TRUE(player->isSegwayActive);
  EXPECT_TRUE(segway->IsActiveSelf());
  EXPECT_TRUE(Animator().GetBool("IsSegwayActive"));
  EXPECT_FLOAT_EQ(player->speed, 7.5f);
  EXPECT_FLOAT_EQ(player->GetNode().GetPosition().y, groundY + 0.4f);
  EXPECT_EQ(Prefs().GetInt("SegwayCount", 0), 1);
  EXPECT_EQ(Shown(), "02:00");
}

struct RideCase {
  int earlierRides;
  int seconds;
};

class SegwayRideLengthTest : public PlayerSegwayTest, public ::testing::WithParamInterface<RideCase> {};

// The length is 120 s plus 15 s for each earlier ride, capped at 180 s. One earlier ride gives
// 135, four give exactly 180, and seven would give 225 but are cut to 180.
TEST_P(SegwayRideLengthTest, EachRideLastsFifteenSecondsLongerUpToThreeMinutes) {
  Prefs().SetInt("SegwayCount", GetParam().earlierRides);
  const float groundY = player->GetNode().GetPosition().y;
  player->ToggleSegway(true);
  // Stops half a second before the end. The HUD rounds the remaining 0.5 s up, so it still reads
  // 00:01 while the ride runs.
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
  // The ride ended about 0.5 s ago, so roughly 1.5 s of the 2 s wait is left.
  EXPECT_GT(manager->segwayTimer, 1.0f) << "the pick-up comes back 2 s after the end";
}

INSTANTIATE_TEST_SUITE_P(Rides, SegwayRideLengthTest,
                         ::testing::Values(RideCase{0, 120}, RideCase{1, 135}, RideCase{2, 150}, RideCase{3, 165},
                                           RideCase{4, 180}, RideCase{7, 180}));

TEST_F(PlayerSegwayTest, LockingInputPausesTheCountdownAndTheHudKeepsTheLastValue) {
  player->ToggleSegway(true);
  Ride(10.0);
  EXPECT_EQ(Shown(), "01:50");
  player->DisableUserInput();
  // The 30 s spent locked must not count: 110 s were left before and are left after, so 109.5 s
  // more still leaves the ride running and the next second ends it.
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
  // The level is stored at once while the riding speed stays. The end of the ride reads it and
  // sets 5.2 instead of the 4.0 of level 0.
  player->SetPlayerSpeed(3);
  EXPECT_FLOAT_EQ(player->speed, 7.5f);
  EXPECT_EQ(Prefs().GetInt("SetPlayerSpeed", 0), 3);
  Ride(121.0);
  ASSERT_FALSE(player->isSegwayActive);
  EXPECT_FLOAT_EQ(player->speed, 5.2f);
}

TEST_F(PlayerSegwayTest, ASpeedLevelBeyondTheEndListEndsTheRideAtItsLastEntry) {
  // Stored after the player has started, so the ride's end must read the level afresh. Level 9
  // lies beyond the list and falls back to its last entry, 6.0, instead of reading out of range.
  Prefs().SetInt("SetPlayerSpeed", 9);
  player->ToggleSegway(true);
  Ride(121.0);
  ASSERT_FALSE(player->isSegwayActive);
  EXPECT_FLOAT_EQ(player->speed, 6.0f);
}

TEST_F(PlayerSegwayTest, StartingARideWhileRidingChangesNothing) {
  const float groundY = player->GetNode().GetPosition().y;
  player->ToggleSegway(true);
  // A second start that took effect would lift the rider to 0.8 and count two rides. Ending within
  // 121 s also shows that the countdown was not replaced by a longer one.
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
  EXPECT_GT(player->currentSpeed, 0.0f);
}

TEST(RideSound, IsSilentStandingAndRisesInLoudnessAndPitchWithTheSpeed) {
  EXPECT_EQ(isles::RideSoundAt(0.0f, 7.5f).volume, 0.0f);
  // A top speed of zero gives no usable ratio, so it has to be handled apart from the normal
  // curve.
  EXPECT_EQ(isles::RideSoundAt(3.0f, 0.0f).volume, 0.0f) << "no top speed, no sound";
  float lastVolume = 0.0f, lastPitch = 0.0f;
  for (float speed : {0.5f, 1.5f, 3.0f, 5.0f, 7.5f}) {
    const isles::RideSoundLevel level = isles::RideSoundAt(speed, 7.5f);
    // Loudness may stay level between two speeds, but pitch must rise at each one, starting above
    // 0.
    EXPECT_GE(level.volume, lastVolume) << speed;
    EXPECT_GT(level.pitch, lastPitch) << speed;
    EXPECT_LE(level.volume, 1.0f);
    lastVolume = level.volume;
    lastPitch = level.pitch;
  }
  EXPECT_FLOAT_EQ(isles::RideSoundAt(7.5f, 7.5f).volume, 1.0f);
  EXPECT_FLOAT_EQ(isles::RideSoundAt(20.0f, 7.5f).pitch, isles::RideSoundAt(7.5f, 7.5f).pitch)
      << "capped at the top";
}

TEST_F(PlayerSegwayTest, TheWhirrFollowsTheRidersSpeedAndTheFootstepsComeBackPlain) {
  engine::Ref<engine::Template> sounds = engine::Resources::Load<engine::Template>("templates/ui/AudioManager");
  ASSERT_TRUE(sounds);
  engine::Instantiate(*sounds);
  StepFrame();
  isles::AudioManager& audio = *isles::AudioManager::Instance();
  engine::AudioSource& loop = *audio.sourceLoop;
  // Taken before the ride, because riding changes the loop's volume. It is the upper limit for the
  // whirr and the value the footsteps must get back.
  const float channelVolume = loop.volume;
  engine::VirtualJoystick& stick = GiveJoystick();
  player->ToggleSegway(true);
  StepPhysicsSteps(1);
  EXPECT_TRUE(loop.IsPlaying());
  EXPECT_EQ(loop.volume, 0.0f) << "standing on the Segway is silent";

  stick.Hold({0.0f, 1.0f});
  StepPhysicsSteps(10);
  const float slowVolume = loop.volume, slowPitch = loop.pitch;
  EXPECT_GT(slowVolume, 0.0f);
  StepPhysicsSteps(100);
  EXPECT_GT(loop.volume, slowVolume);
  EXPECT_GT(loop.pitch, slowPitch);
  EXPECT_LE(loop.volume, channelVolume);

  stick.Release();
  // 300 steps are 6 s, long enough for the rider to coast from full speed to a stop.
  StepPhysicsSteps(300);
  EXPECT_EQ(player->currentSpeed, 0.0f);
  EXPECT_EQ(loop.volume, 0.0f) << "slowed to a stop, the whirr dies away";

  // The ride leaves the shared loop at volume 0 and a changed pitch. Both must be restored, or the
  // footsteps would be silent or out of tune.
  player->ToggleSegway(false);
  stick.Hold({0.0f, 1.0f});
  StepPhysicsSteps(2);
  ASSERT_TRUE(player->isWalking);
  EXPECT_FLOAT_EQ(loop.volume, channelVolume) << "the footsteps play at the channel's own volume";
  EXPECT_FLOAT_EQ(loop.pitch, 1.0f);
}

}  // namespace
