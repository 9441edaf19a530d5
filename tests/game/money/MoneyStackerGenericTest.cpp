// The pile of note objects: its key, the notes shown, collection steps that never pay more than the pile
// holds, and the developer cheat.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Keyboard.h"
#include "framework/construction/BuildingBase.h"
#include "framework/core/CurrentGame.h"
#include "game/money/MoneyStackerGeneric.h"
#include "tests/game/money/MoneyTestScene.h"

namespace moneytest {
namespace {

using isles::CurrentGame;
using isles::MoneyStackerGeneric;

// The key the pile builds from the names of its building and itself. It must match the "Farm" and
// "Pile" nodes made below, or the amount stored in advance would not be loaded.
constexpr const char* kKey = "MoneyStacker_Farm_Pile_total_money";

class MoneyStackerGenericTest : public MoneyTest {
 protected:
  // The amount is stored first and the node stays inactive until the note template and floor count
  // are set, so the pile finds everything in place when the frame step starts it.
  MoneyStackerGeneric& MakeGenericPile(int stored) {
    Prefs().SetInt(kKey, stored);
    engine::SceneNode& farm = CreateNode("Farm");
    farm.AddComponent<isles::BuildingBase>();
    engine::SceneNode& node = CreateNode("Pile", &farm);
    node.SetActive(false);
    node.AddComponent<engine::BoxCollider>().SetTrigger(true);
    auto& pile = node.AddComponent<MoneyStackerGeneric>();
    pile.moneyPrefab = noteTemplate.get();
    pile.moneyFloor = 2;
    node.SetActive(true);
    StepFrame();
    return pile;
  }
  // Empty references are skipped, so this counts the notes that are really switched on rather than
  // the objects made.
  static int Shown(const MoneyStackerGeneric& pile) {
    int shown = 0;
    for (const auto& note : pile.moneyNodes) shown += note && note->IsActiveSelf() ? 1 : 0;
    return shown;
  }
};

// 75 money at 5 a note shows 15 notes. The two floors give 100 objects in rows of 10, five rows to
// a floor, so index 10 opens the second row and index 50 the second floor.
TEST_F(MoneyStackerGenericTest, ItMakesEveryNoteAtStartAndShowsOnePerFiveMoney) {
  MoneyStackerGeneric& pile = MakeGenericPile(75);
  EXPECT_EQ(pile.moneyNodes.size(), 100u);
  EXPECT_EQ(Shown(pile), 15);
  EXPECT_EQ(pile._orderedMoneyCount, 15);
  EXPECT_EQ(pile.moneyNodes[1]->GetLocalPosition(), engine::Vec3(1, 0, 0)) << "a row runs along x";
  EXPECT_EQ(pile.moneyNodes[10]->GetLocalPosition(), engine::Vec3(0, 0, 1));
  EXPECT_EQ(pile.moneyNodes[50]->GetLocalPosition(), engine::Vec3(0, 1, 0));
}

// 5000 money would need 1000 notes, but only 100 objects exist and the pile stops at 99.
TEST_F(MoneyStackerGenericTest, AtMostOneFewerNoteThanTheObjectsMadeIsShown) {
  MoneyStackerGeneric& pile = MakeGenericPile(5000);
  EXPECT_EQ(Shown(pile), 99);
}

TEST_F(MoneyStackerGenericTest, CollectionTakesTenAStepThenThirtyButNeverMoreThanThePileHolds) {
  MoneyStackerGeneric& pile = MakeGenericPile(75);
  engine::SceneNode& player = MakePlayer();
  // One step with the player still far off, so that the move onto the pile counts as entering its
  // trigger.
  StepPhysicsSteps(1);
  player.SetPosition(pile.GetNode().GetPosition());

  StepSeconds(0.55);
  EXPECT_EQ(pile.totalMoney(), 15) << "six steps of 10";
  StepSeconds(0.1);
  EXPECT_EQ(pile.totalMoney(), 0);
  EXPECT_EQ(CurrentGame::money(), 75) << "the step of 30 paid only the 15 that were left";
  EXPECT_EQ(Shown(pile), 0);
}

TEST_F(MoneyStackerGenericTest, TheRestBelowOneStepIsPaidInOneGoAndLeavingStopsCollection) {
  MoneyStackerGeneric& pile = MakeGenericPile(8);
  engine::SceneNode& player = MakePlayer();
  StepPhysicsSteps(1);
  player.SetPosition(pile.GetNode().GetPosition());
  StepSeconds(0.05);
  EXPECT_EQ(CurrentGame::money(), 8);

  player.SetPosition({10, 0, 0});
  // Lets the pile notice that the player has left before the new money arrives.
  StepSeconds(0.1);
  pile.AddMoney(40);
  StepSeconds(0.5);
  EXPECT_EQ(pile.totalMoney(), 40);
}

TEST_F(MoneyStackerGenericTest, TheXKeyAddsThirtyOnlyWithTheDeveloperSwitch) {
  MoneyStackerGeneric& pile = MakeGenericPile(0);
  World().GetSystem<engine::Keyboard>().Tap(engine::Key::X);
  StepFrame();
  EXPECT_EQ(pile.totalMoney(), 0);

  MoneyStackerGeneric::cheatsEnabled = true;
  World().GetSystem<engine::Keyboard>().Tap(engine::Key::X);
  StepFrame();
  // The switch is static and would stay on for later tests, so it goes back before the checks.
  MoneyStackerGeneric::cheatsEnabled = false;
  EXPECT_EQ(pile.totalMoney(), 30);
  EXPECT_EQ(Shown(pile), 6);
}

}  // namespace
}  // namespace moneytest
