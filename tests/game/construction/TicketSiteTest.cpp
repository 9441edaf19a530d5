/*
 * Tests a site that is unlocked by standing on its point until a ring fills, at the cost of one
 * ticket. OpenSite sets up the point, its ring, caption and ticket count before Open, and the
 * tests then step on and off and read the ring, the tickets, the sounds and the stored unlock.
 * Other routes to the same unlock are covered too: a stored flag at load, a direct call and the
 * result of a rewarded video. The last test checks that a money sign on the same key accepts a
 * site unlocked this way.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/SceneNode.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/TextLabel.h"
#include "framework/core/CurrentGame.h"
#include "game/construction/ConstructorRewardInteractor.h"
#include "game/money/RoadMoneyInteractor.h"
#include "tests/game/construction/PaySiteScene.h"

namespace {

using isles::ConstructorRewardInteractor;
using isles::CurrentGame;
using paysitetest::kKey;

class TicketSiteTest : public paysitetest::PaySiteScene {
 protected:
  // Everything the point shows or reads is set before Open, so each test begins with a fully wired
  // point. The caption text comes from the site, not from the point.
  ConstructorRewardInteractor& OpenSite(int tickets, float duration = 1.5f) {
    MakeAudio();
    MakePlayer();
    ConstructorRewardInteractor& point = MakePoint<ConstructorRewardInteractor>();
    point.duration = duration;
    point.fillImage = &CreateNode("Ring", &point.GetNode()).AddComponent<engine::ImageElement>();
    point.infoText = &CreateNode("Caption", &point.GetNode()).AddComponent<engine::TextLabel>();
    site->info = "Bridge to the north";
    CurrentGame::SetTicket(tickets);
    Open();
    return point;
  }
  float Ring(const ConstructorRewardInteractor& point) { return point.fillImage->GetFillAmount(); }
};

TEST_F(TicketSiteTest, StandingALittleOverTheOffsetAndTheFillSpendsTheTicketAndBuildsWithTwoSounds) {
  ConstructorRewardInteractor& point = OpenSite(1);
  EXPECT_EQ(point.infoText->text, "Bridge to the north");
  EXPECT_FLOAT_EQ(Ring(point), 0.0f);
  StepOn();
  // With a fill of 1.5 s, being unbuilt at 1.6 s and built at 1.75 s puts the wait before the fill
  // between 0.1 and 0.25 s.
  StepSeconds(1.6);
  EXPECT_FALSE(site->isBuilt());
  EXPECT_GT(Ring(point), 0.8f);
  StepSeconds(0.15);

  EXPECT_TRUE(site->isBuilt());
  EXPECT_EQ(CurrentGame::ticket(), 0);
  EXPECT_EQ(Taps(), 2) << "clip 1 in the build and once more after it";
  EXPECT_EQ(engine::Prefs::GetInt(std::string(kKey) + "_unlock", 0), 1);
  EXPECT_TRUE(SignGone());
}

TEST_F(TicketSiteTest, LeavingAfterASecondOfFillingDrainsTheRingInAFifthOfASecondAndSpendsNothing) {
  ConstructorRewardInteractor& point = OpenSite(1);
  StepOn();
  StepSeconds(1.0);
  const float filled = Ring(point);
  // One second less that wait gives roughly 0.75 to 0.9 s of filling, about 0.5 to 0.6 of the
  // ring, and the limits leave room on both sides.
  EXPECT_GT(filled, 0.4f);
  EXPECT_LT(filled, 0.7f);

  StepOff();
  // Halfway through the drain of 0.2 s the ring is partly empty. The next step reaches 0.22 s,
  // just past its end.
  StepSeconds(0.1);
  EXPECT_GT(Ring(point), 0.0f);
  EXPECT_LT(Ring(point), filled);
  StepSeconds(0.12);
  EXPECT_FLOAT_EQ(Ring(point), 0.0f);
  // Longer than a complete wait and fill, so a fill that carried on would have built the site by
  // now.
  StepSeconds(2.0);
  EXPECT_FLOAT_EQ(Ring(point), 0.0f) << "the fill does not go on";
  EXPECT_EQ(CurrentGame::ticket(), 1);
  EXPECT_FALSE(site->isBuilt());
}

TEST_F(TicketSiteTest, WithoutATicketTheFullRingWaitsUntilThePlayerLeaves) {
  ConstructorRewardInteractor& point = OpenSite(0);
  StepOn();
  // Far beyond the time a ticket holder needs. The ring stays full, nothing is built and the count
  // does not fall below zero.
  StepSeconds(3.0);
  EXPECT_FLOAT_EQ(Ring(point), 1.0f);
  EXPECT_FALSE(site->isBuilt());
  EXPECT_EQ(CurrentGame::ticket(), 0);
}

TEST_F(TicketSiteTest, ASiteUnlockedBeforeIsRebuiltAtLoadWithoutSoundOrTicket) {
  // Stored before OpenSite because the point looks for its unlock while loading.
  Prefs().SetInt(std::string(kKey) + "_unlock", 1);
  OpenSite(1);
  EXPECT_TRUE(site->isBuilt());
  EXPECT_TRUE(SignGone());
  EXPECT_EQ(Taps(), 0);
  EXPECT_EQ(CurrentGame::ticket(), 1);
}

TEST_F(TicketSiteTest, UnlockingFromOutsideBuildsWithOneSound) {
  ConstructorRewardInteractor& point = OpenSite(0);
  // No player stands on the point and no ticket is held. This route gives one sound, while a
  // completed fill gives two.
  point.SetIsUnlock(true);
  EXPECT_TRUE(site->isBuilt());
  EXPECT_TRUE(point.isUnlock());
  EXPECT_EQ(Taps(), 1);
}

TEST_F(TicketSiteTest, ASiteThatIsNotAvailableIgnoresThePlayer) {
  ConstructorRewardInteractor& point = OpenSite(1);
  site->available = false;
  StepOn();
  StepSeconds(2.0);
  EXPECT_FLOAT_EQ(Ring(point), 0.0f);
  EXPECT_FALSE(site->isBuilt());
}

TEST_F(TicketSiteTest, ARewardedVideoBuildsOnSuccessAndCancelsOnFailure) {
  ConstructorRewardInteractor& point = OpenSite(0);
  StepOn();
  StepSeconds(1.0);
  point.RewardedVideoCallback(false);
  // Covers the 0.2 s drain. The player has not stepped off, so an empty ring also shows that the
  // fill does not restart by itself.
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(Ring(point), 0.0f);
  EXPECT_FALSE(point.isInteracting);

  // Success builds within the call, with no ticket held and no frame stepped in between.
  point.RewardedVideoCallback(true);
  EXPECT_TRUE(site->isBuilt());
  EXPECT_EQ(Taps(), 2);
}

TEST_F(TicketSiteTest, TheRoadSignOfASiteUnlockedByTicketFindsItBuiltAfterARestart) {
  ConstructorRewardInteractor& point = OpenSite(0);
  point.SetIsUnlock(true);
  StepFrame();

  RestartWorld();
  Reset();
  MakePlayer();
  // A different kind of point on the same site reads the same key, where the ticket point stored
  // its unlock.
  auto& sign = MakePoint<isles::RoadMoneyInteractor>();
  sign.moneyAmount = 50;
  CurrentGame::SetMoney(80);
  Open();
  EXPECT_TRUE(site->isBuilt());
  // The default of -5 tells a missing entry from a stored zero, meaning nothing is left to pay.
  EXPECT_EQ(engine::Prefs::GetInt(std::string(kKey) + "_money", -5), 0);
  // The balance covers the price of 50, so a charge would show as 30.
  EXPECT_EQ(CurrentGame::money(), 80);
}

}  // namespace
