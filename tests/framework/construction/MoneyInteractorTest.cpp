/*
 * Drives a pay-in point through a player's visit and checks what moves from the player's money to
 * the site's remaining price. Entering starts payments in ticks, walking holds them, leaving ends
 * them; the remainder is kept in the prefs under a key derived from the site, and a remainder of 0
 * builds the site. BuildMap has to run before Enter or Leave, since it creates both the point and
 * the player's collider. Money and stored remainders are set by the tests around that call,
 * depending on whether loading should see them.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/SceneNode.h"
#include "engine/ui/TextLabel.h"
#include "framework/construction/MoneyInteractor.h"
#include "tests/framework/construction/SiteTestScene.h"

namespace {

using engine::SceneNode;
using isles::Constructor;
using isles::CurrentGame;
using isles::MoneyInteractor;

class MoneyInteractorTest : public sitetest::SiteScene {
 protected:
  // Root / Gate (the site) / Sign (the pay-in point, whose label is a child), and a player.
  void BuildMap(int price, float tick = 0.1f) {
    root = &MakeRoot();
    site = &MakeSite("Gate", root->GetNode());
    SceneNode& signNode = CreateNode("Sign", &site->GetNode());
    label = &CreateNode("Label", &signNode).AddComponent<engine::TextLabel>();
    point = &signNode.AddComponent<MoneyInteractor>();
    point->isPermanent = true;
    point->moneyAmount = price;
    point->tickDuration = tick;
    point->moneyText = label;
    // Init comes before the first frame because the point's key is made from the root and site
    // names, and the point reads its stored remainder under that key when it starts.
    root->Init(nullptr, "Root", false);
    MakePlayer();
    StepFrame();  // the point starts and loads
  }
  // The trigger handlers are called directly, so these tests do not depend on where the player
  // stands or on the physics step.
  void Enter() { point->OnTriggerEnter(*playerCollider); }
  void Leave() { point->OnTriggerExit(*playerCollider); }

  isles::BuildingBase* root = nullptr;
  Constructor* site = nullptr;
  engine::TextLabel* label = nullptr;
  MoneyInteractor* point = nullptr;
};

TEST_F(MoneyInteractorTest, ThePointTakesTheSiteNameAndKeepsTheRemainderUnderIt) {
  BuildMap(50);
  EXPECT_EQ(point->GetNode().GetName(), "Gate_interactor");
  EXPECT_EQ(point->storageKey(), "Root_Gate_interactor");
  EXPECT_EQ(label->text, "50");
  CurrentGame::SetMoney(20);

  // All 20 go in and the price drops from 50 to 30; with the money at 0 the point stops there, and
  // the site stays unbuilt.
  Enter();
  StepSeconds(3.0);

  EXPECT_EQ(CurrentGame::money(), 0);
  EXPECT_EQ(Prefs().GetInt("Root_Gate_interactor_money", -1), 30);
  EXPECT_EQ(label->text, "30");
  EXPECT_FALSE(site->isBuilt());
}

TEST_F(MoneyInteractorTest, APaidPointBuildsItsSiteWithoutAnimationAtLoadAndRemovesItself) {
  // Stored before BuildMap, because the point loads in the frame that BuildMap steps. A remainder
  // of 0 overrides the price of 100.
  Prefs().SetInt("Root_Gate_interactor_money", 0);
  BuildMap(100);
  EXPECT_TRUE(site->isBuilt());
  StepFrame();
  EXPECT_EQ(site->GetNode().FindChild("Gate_interactor"), nullptr);
  // No money is set in this test, so 30 is the balance the game starts with.
  EXPECT_EQ(CurrentGame::money(), 30) << "nothing was paid";
}

TEST_F(MoneyInteractorTest, PayingNeverTakesMoreThanTheSiteStillNeeds) {
  BuildMap(10);
  CurrentGame::SetMoney(1000);
  Enter();
  StepSeconds(3.0);
  EXPECT_EQ(CurrentGame::money(), 990);
  EXPECT_TRUE(site->isBuilt());
  EXPECT_EQ(Prefs().GetInt("Root_Gate_interactor_money", -1), 0);
}

TEST_F(MoneyInteractorTest, AFullyPaidSiteIsBuiltAndTheOtherSitesOfTheBuildingAreTestedAgain) {
  BuildMap(10);
  // The farm joins after the root's Init, so it has to be initialised by hand; the refresh then
  // hides it, as the gate is still unbuilt.
  Constructor& farm = MakeSite("Farm", root->GetNode());
  DependOn(farm, {site});
  farm.Init(root);
  root->RefreshConstructors();
  ASSERT_FALSE(farm.GetNode().IsActiveSelf());
  CurrentGame::SetMoney(100);

  Enter();
  StepSeconds(3.0);

  EXPECT_TRUE(site->isBuilt());
  // The test does not refresh after paying: the point itself has to make the building test its
  // sites again.
  EXPECT_TRUE(farm.GetNode().IsActiveSelf());
}

TEST_F(MoneyInteractorTest, AnUnavailableSiteIgnoresThePlayer) {
  BuildMap(10);
  site->available = false;
  CurrentGame::SetMoney(100);
  Enter();
  StepSeconds(2.0);
  EXPECT_FALSE(point->isInteracting);
  EXPECT_EQ(CurrentGame::money(), 100);
}

TEST_F(MoneyInteractorTest, WalkingOnThePointFreezesPaymentsUntilThePlayerStandsStill) {
  BuildMap(10000, 0.5f);
  CurrentGame::SetMoney(10000);
  Enter();
  // 0.2 s is less than the 0.5 s tick. The 3 s of walking would hold several ticks, so an
  // unchanged remainder shows that payment is frozen.
  StepSeconds(0.2);  // accumulates a little, not yet a tick
  const int beforeWalking = point->requiredMoney();
  Walk();
  StepSeconds(3.0);
  EXPECT_EQ(point->requiredMoney(), beforeWalking);

  Stand();
  StepSeconds(2.0);
  EXPECT_LT(point->requiredMoney(), beforeWalking);
}

TEST_F(MoneyInteractorTest, LeavingStopsPayingAndReenteringStartsAgainAtTheSlowInterval) {
  BuildMap(100000, 1.0f);
  CurrentGame::SetMoney(100000);
  Enter();
  StepSeconds(2.0);  // the interval has shrunk to a few milliseconds: many ticks per frame
  Leave();
  const int afterFirstStay = point->requiredMoney();
  ASSERT_LT(afterFirstStay, 100000);
  StepSeconds(1.0);
  EXPECT_EQ(point->requiredMoney(), afterFirstStay) << "nothing is paid while away";

  Enter();
  // 5 frames are about 0.08 s. Had the shrunken interval survived the exit, ticks would already
  // fall within them and the remainder would drop.
  StepFrames(5);  // 5 frames of 1/60 s at an interval back near 1 s: not one tick is due yet
  EXPECT_EQ(point->requiredMoney(), afterFirstStay);
  StepSeconds(2.0);
  EXPECT_LT(point->requiredMoney(), afterFirstStay);
}

TEST_F(MoneyInteractorTest, WithNoMoneyNothingIsPaid) {
  BuildMap(50);
  CurrentGame::SetMoney(0);
  Enter();
  StepSeconds(2.0);
  EXPECT_EQ(point->requiredMoney(), 50);
  EXPECT_EQ(CurrentGame::money(), 0);
}

TEST_F(MoneyInteractorTest, APointUnderNoSiteWarnsAndIgnoresThePlayer) {
  MakePlayer();
  auto& loose = CreateNode("Loose").AddComponent<MoneyInteractor>();
  loose.isPermanent = true;
  loose.moneyAmount = 10;
  StepFrame();
  EXPECT_TRUE(Log().Has("stands under no build site"));
  // The point takes its node name from a site; with none above it, the name stays as it was.
  EXPECT_EQ(loose.GetNode().GetName(), "Loose");
  CurrentGame::SetMoney(100);

  loose.OnTriggerEnter(*playerCollider);
  StepSeconds(1.0);

  EXPECT_FALSE(loose.isInteracting);
  EXPECT_EQ(CurrentGame::money(), 100);
}

}  // namespace
