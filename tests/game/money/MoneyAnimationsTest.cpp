// The flying notes and the feeder that fills piles for the map.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/reflect/Instantiate.h"
#include "engine/ui/TextLabel.h"
#include "framework/core/Lazy.h"
#include "game/money/BuildMoney.h"
#include "game/money/MoneyPayoutAnimation.h"
#include "game/money/MoneyPileFeeder.h"
#include "game/ui/MainHud.h"
#include "tests/game/money/MoneyTestScene.h"

namespace moneytest {
namespace {

using engine::Vec3;

// Adds nothing to the shared money scene and gives these tests their own suite name.
class MoneyAnimationsTest : public MoneyTest {};

TEST_F(MoneyAnimationsTest, ANoteHopsUpFromOnePlaceLandsOnTheOtherAndIsGone) {
  auto source = engine::SceneNode::CreateDetached("BuildMoney");
  source->AddComponent<isles::BuildMoney>();
  // The HUD is given a plain pointer to this local template, so it has to live until the note has
  // been made.
  engine::Template note(std::move(source));
  engine::SceneNode& hudNode = CreateNode("Hud");
  // Kept inactive while the component is added, so the prefab is set before the HUD is activated.
  hudNode.SetActive(false);
  hudNode.AddComponent<isles::MainHud>().buildMoneyPrefab = &note;
  hudNode.SetActive(true);

  isles::BuildMoney* flying = isles::BuildMoney::Animate({0, 0, 0}, {5, 0, 5});
  ASSERT_NE(flying, nullptr);
  // The reference turns empty once the node is destroyed, so it can be tested after landing, when
  // the raw pointer can no longer be used.
  const engine::Ref<engine::SceneNode> node(&flying->GetNode());
  EXPECT_EQ(node->GetPosition(), Vec3(0, 1, 0));
  EXPECT_EQ(node->GetLocalScale(), Vec3(0));
  // Halfway through the 0.4 s flight, near the top of the hop. The later checks fall at 0.35 s,
  // still flying, and 0.45 s, gone.
  StepSeconds(0.2);
  EXPECT_GE(node->GetPosition().y, 3.0f);
  StepSeconds(0.15);
  ASSERT_TRUE(node);
  StepSeconds(0.1);
  EXPECT_FALSE(node) << "landed at (5, 1, 5) after 0.4 s";
}

TEST_F(MoneyAnimationsTest, WithoutAHudNoNoteIsMade) {
  EXPECT_EQ(isles::BuildMoney::Animate({0, 0, 0}, {1, 0, 1}), nullptr);
}

TEST_F(MoneyAnimationsTest, APayoutNoteBurstsFliesToItsTargetAndFinishesOnce) {
  engine::SceneNode& target = CreateNode("Target");
  target.SetPosition({0, 10, 0});
  engine::SceneNode& node = CreateNode("Note");
  node.SetPosition({3, 0, 0});
  auto& payout = node.AddComponent<isles::MoneyPayoutAnimation>();
  // A counter instead of a flag, so that a second call of the callback would be noticed.
  int finished = 0;
  payout.Play(&target, [&finished] { ++finished; });

  StepSeconds(0.2);
  EXPECT_GE(node.GetPosition().y, 0.0f);
  EXPECT_EQ(finished, 0);
  StepSeconds(1.0);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(node.GetPosition(), Vec3(0, 10, 0));
}

TEST_F(MoneyAnimationsTest, APayoutNoteWhoseTargetVanishesStillFinishes) {
  engine::SceneNode& target = CreateNode("Target");
  engine::SceneNode& node = CreateNode("Note");
  auto& payout = node.AddComponent<isles::MoneyPayoutAnimation>();
  int finished = 0;
  payout.Play(&target, [&finished] { ++finished; });
  // Destroyed before the first step, so the payout has to finish without a target to fly to.
  World().Destroy(target);
  StepSeconds(1.0);
  EXPECT_EQ(finished, 1);
}

TEST_F(MoneyAnimationsTest, AFeederDepositsOnItsPeriodAndOnEachCall) {
  isles::MoneyStackerPerformance& pile = MakePile({});
  engine::SceneNode& feederNode = CreateNode("Feeder");
  // Inactive until its fields are set, so the first delay and the period are in place when it
  // begins.
  feederNode.SetActive(false);
  auto& feeder = feederNode.AddComponent<isles::MoneyPileFeeder>();
  feeder.performancePile = &pile;
  feeder.amount = 5;
  feeder.period = 1.0f;
  feeder.firstDelay = 0.5f;
  feederNode.SetActive(true);

  StepSeconds(0.45);
  EXPECT_EQ(pile.totalMoney, 0);
  // At 1.55 s the feeder has deposited at 0.5 s and 1.5 s, giving 10. The direct call adds 5 at
  // once, outside that rhythm.
  StepSeconds(1.1);
  EXPECT_EQ(pile.totalMoney, 10);
  feeder.Deposit();
  EXPECT_EQ(pile.totalMoney, 15);
}

TEST_F(MoneyAnimationsTest, AFeederWithoutAPileSaysSo) {
  auto& feeder = CreateNode("Feeder").AddComponent<isles::MoneyPileFeeder>();
  StepFrame();
  // Without a pile the deposit leaves a message in the log, which is the only result checked.
  feeder.Deposit();
  EXPECT_TRUE(Log().Has("has no pile"));
}

}  // namespace
}  // namespace moneytest
