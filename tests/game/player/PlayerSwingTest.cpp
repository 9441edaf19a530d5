/*
 * Checks the two halves of a swing. Staying inside a resource's trigger starts one, which sets the
 * cooldown, the animator trigger and the visible tool; ScanToHit lands it, hitting the resources
 * in reach and throwing products into the carried stack. Most tests call ScanToHit directly, where
 * the running game would rely on the skin's "Hit" event. The room left in the stack decides
 * whether swings start, how many resources are hit and when chopping stops.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationEventReceiver.h"
#include "tests/game/player/PlayerTestScene.h"

namespace {

class PlayerSwingTest : public playertest::PlayerTest {
 protected:
  // Moves the player from its start to the origin, so resource positions read as offsets. At 0.8
  // away, a resource's 0.8 trigger and the player's 0.3 capsule overlap, since together they reach
  // 1.1.
  void SetUp() override {
    MakeMainCamera();
    hud = &MakeHud();
    MakePlayer();
    player->GetNode().SetPosition({0.0f, 0.0f, 0.0f});
  }

  // The first step inside a trigger volume is its enter; swings start from the steps that stay inside.
  void EnterAndStay() { StepPhysicsSteps(2); }

  // Physics steps over `steps`, counting the swings that started (cooldowns entered).
  int SwingsOver(int steps) {
    int swings = 0;
    // Starts from the present state so that a cooldown already running is not counted as a new
    // swing. Only a change from off to on between two steps counts.
    bool wasOnCooldown = player->onCooldown;
    for (int i = 0; i < steps; ++i) {
      StepPhysicsSteps(1);
      if (player->onCooldown && !wasOnCooldown) ++swings;
      wasOnCooldown = player->onCooldown;
    }
    return swings;
  }

  isles::MainHud* hud = nullptr;
};

TEST_F(PlayerSwingTest, StandingInATreeStartsAChopWithTheAxe) {
  MakeResource({0.8f, 0.0f, 0.0f});
  EnterAndStay();
  EXPECT_TRUE(player->onCooldown);
  EXPECT_TRUE(Animator().IsTriggerSet("Chop"));
  EXPECT_TRUE(AxeShown());
  EXPECT_FALSE(PickaxeShown());
}

TEST_F(PlayerSwingTest, StandingInARockStartsAMineWithThePickaxe) {
  MakeResource({0.8f, 0.0f, 0.0f}, /*tree=*/false);
  EnterAndStay();
  EXPECT_TRUE(Animator().IsTriggerSet("Mine"));
  EXPECT_FALSE(Animator().IsTriggerSet("Chop"));
  EXPECT_TRUE(PickaxeShown());
  EXPECT_FALSE(AxeShown());
}

// Cooldowns end on whole steps: 0.75 / 0.02 = 37.5 becomes 38 steps or 0.76 s, and 0.85 / 0.02 =
// 42.5 becomes 43 steps or 0.86 s.
TEST_F(PlayerSwingTest, ChopsComeOncePerThreeQuartersOfASecondAndMinesOncePerPointEightFive) {
  // 3 s of physics steps of 0.02 s: swings at 0, 0.76, 1.52, 2.28 on trees; 0, 0.86, 1.72, 2.58 on rocks.
  MakeResource({0.8f, 0.0f, 0.0f});
  EXPECT_EQ(SwingsOver(140), 4);  // 2.8 s
  player->GetNode().SetPosition({50.0f, 0.0f, 0.0f});
  // Lets the last chop's cooldown run out away from the tree, so the rock's count starts fresh.
  StepSeconds(1.0);
  MakeResource({50.8f, 0.0f, 0.0f}, /*tree=*/false);
  EXPECT_EQ(SwingsOver(140), 4);  // 2.8 s
  // These 30 steps run from 2.8 s to 3.4 s, just short of 2.58 + 0.86 = 3.44.
  EXPECT_EQ(SwingsOver(30), 0);   // the fourth rock cooldown ends at 3.44 s
}

TEST_F(PlayerSwingTest, TwoTreesAtOnceStartOneSwingPerCooldownButTheLandingHitsBoth) {
  isles::MainResource& left = MakeResource({-0.8f, 0.0f, 0.0f});
  isles::MainResource& right = MakeResource({0.8f, 0.0f, 0.0f});
  isles::MainResource& far = MakeResource({0.0f, 0.0f, 4.0f});
  EXPECT_EQ(SwingsOver(70), 2);  // 1.4 s: at 0 and at 0.76

  player->ScanToHit();
  EXPECT_EQ(left.hitCount, 1);
  EXPECT_EQ(right.hitCount, 1);
  EXPECT_EQ(far.hitCount, 0);
  // Gives the thrown logs time to land; they join the product count on landing.
  StepSeconds(0.4);
  EXPECT_EQ(rig->productCount(), 2) << "each hit tree throws a log into the carried stack";
}

TEST_F(PlayerSwingTest, ASwingNextToTwoTreesNeverThrowsMoreThanTheStackHasRoomFor) {
  Carry(7);
  isles::MainResource& left = MakeResource({-0.8f, 0.0f, 0.0f});
  isles::MainResource& right = MakeResource({0.8f, 0.0f, 0.0f});
  // No physics step has run, so the landing finds the trees itself and does not depend on an
  // earlier trigger enter.
  player->ScanToHit();
  EXPECT_EQ(left.hitCount + right.hitCount, 1) << "one place left: one tree is hit, the other waits";
  EXPECT_FALSE(rig->Available()) << "the log in the air holds the last place";
  StepSeconds(0.4);
  EXPECT_EQ(rig->productCount(), 8);
  EXPECT_EQ(rig->heldPlaces(), 0);
}

// 6 carried + 2 in the air = 8, the capacity. Idle must be set inside ScanToHit, before either log
// has landed.
TEST_F(PlayerSwingTest, TwoLogsInTheAirThatFillTheStackEndChoppingAtOnce) {
  Carry(6);
  MakeResource({-0.8f, 0.0f, 0.0f});
  MakeResource({0.8f, 0.0f, 0.0f});
  player->ScanToHit();
  EXPECT_TRUE(Animator().IsTriggerSet("Idle")) << "full once both logs land";
  StepSeconds(0.4);
  EXPECT_EQ(rig->productCount(), 8);
}

TEST_F(PlayerSwingTest, AUsedUpTreeStartsNoSwing) {
  isles::MainResource& tree = MakeResource({0.8f, 0.0f, 0.0f});
  tree.isAvailable = false;
  EXPECT_EQ(SwingsOver(10), 0);
  EXPECT_FALSE(Animator().IsTriggerSet("Chop"));
}

// Eight logs fill the starting capacity, so no cooldown begins and the HUD shakes instead.
TEST_F(PlayerSwingTest, AFullStackShakesTheCounterInsteadOfSwinging) {
  Carry(8);
  MakeResource({0.8f, 0.0f, 0.0f});
  EnterAndStay();
  EXPECT_FALSE(player->onCooldown);
  EXPECT_FALSE(Animator().IsTriggerSet("Chop"));
  EXPECT_TRUE(hud->isInventoryShaking);
}

TEST_F(PlayerSwingTest, ALandingSwingThatFillsTheStackEndsChoppingForTwoSeconds) {
  Carry(7);
  // A tree that throws nothing, so the stack stays at 7 and swinging could go on but for the pause.
  MakeResource({0.8f, 0.0f, 0.0f}, /*tree=*/true, /*spawnPeriod=*/0);
  EnterAndStay();
  ASSERT_TRUE(player->onCooldown);
  // Lands the swing while the chop's 0.75 s cooldown is still running, so the longer pause has one
  // to replace.
  StepSeconds(0.3);
  player->ScanToHit();

  EXPECT_TRUE(Animator().IsTriggerSet("Idle"));
  EXPECT_FALSE(Animator().IsTriggerSet("Chop"));
  EXPECT_FALSE(Animator().IsTriggerSet("Mine"));
  EXPECT_FALSE(AxeShown());
  EXPECT_FALSE(PickaxeShown());
  EXPECT_TRUE(hud->isInventoryShaking);
  // The chop's own 0.75 s cooldown was replaced: nothing starts until 2 s after the landing.
  EXPECT_EQ(SwingsOver(95), 0);  // 1.9 s
  EXPECT_TRUE(player->onCooldown);
  // These steps run from 1.9 s to 2.1 s after the landing, across the end of the pause.
  EXPECT_EQ(SwingsOver(10), 1);
}

TEST_F(PlayerSwingTest, LeavingATreeResetsTheChopAndPutsTheAxeAway) {
  MakeResource({0.8f, 0.0f, 0.0f});
  EnterAndStay();
  ASSERT_TRUE(AxeShown());
  player->GetNode().SetPosition({10.0f, 0.0f, 0.0f});
  // Physics has to step after the move for the trigger exit to be noticed.
  StepPhysicsSteps(2);
  EXPECT_FALSE(Animator().IsTriggerSet("Chop"));
  EXPECT_FALSE(AxeShown());
}

TEST_F(PlayerSwingTest, TheSkinsImpactEventLandsTheSwingAndItsTrailEventsShowTheTrails) {
  isles::MainResource& tree = MakeResource({0.8f, 0.0f, 0.0f});
  engine::SceneNode& skin = Skin().GetNode();
  // The event is sent to the skin's node, not the player's, so the skin must pass the hit on.
  EXPECT_EQ(engine::SendAnimationEvent(skin, "Hit"), 1);
  EXPECT_EQ(tree.hitCount, 1);

  engine::SendAnimationEvent(skin, "ShowAxeTrail");
  EXPECT_TRUE(Skin().axeTrail->IsActiveSelf());
  engine::SendAnimationEvent(skin, "HideAxeTrail");
  EXPECT_FALSE(Skin().axeTrail->IsActiveSelf());
  engine::SendAnimationEvent(skin, "ShowPickaxeTrail");
  EXPECT_TRUE(Skin().pickaxeTrail->IsActiveSelf());
  engine::SendAnimationEvent(skin, "HidePickaxeTrail");
  EXPECT_FALSE(Skin().pickaxeTrail->IsActiveSelf());
}

// Layer 1 is the "Carry" layer of the test controller, whose weight starts at 0.
TEST_F(PlayerSwingTest, CarryingSwitchesTheCarryPoseOnAndAnEmptyStackSwitchesItOff) {
  Carry(1);
  player->SetStackState(*rig);
  EXPECT_FLOAT_EQ(Animator().GetLayerWeight(1), 1.0f);
  rig->DestroyAllProductsImmediate();
  player->SetStackState(*rig);
  EXPECT_FLOAT_EQ(Animator().GetLayerWeight(1), 0.0f);
}

}  // namespace
