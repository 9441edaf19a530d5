// The tiled money pile: how it draws an amount, the limit, collection ticks, and that every unit leaving the
// pile reaches the balance.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "framework/core/CurrentGame.h"
#include "tests/game/money/MoneyTestScene.h"

namespace moneytest {
namespace {

using engine::Vec2;
using engine::Vec3;
using isles::CurrentGame;
using isles::MoneyStackerPerformance;

// A row holds 10 notes and a layer 5 rows. Tile 0 draws the full layers, tile 1 the full rows on
// top of them, and tile 2 the notes left over in the last, unfinished row.
class MoneyStackerPerformanceTest : public MoneyTest {
 protected:
  static engine::SceneNode& Tile(MoneyStackerPerformance& pile, int index) { return *pile.moneyTiles[index]; }
  static Vec2 Tiling(MoneyStackerPerformance& pile, int tile, int material) {
    return pile.moneyTileMaterials[tile][material]->GetTextureScale("_BaseMap");
  }
};

void ExpectNear(const Vec3& actual, const Vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(MoneyStackerPerformanceTest, TwoHundredSeventyMoneyDrawsOneFullLayerAndARowOfFourOnTheSecond) {
  MoneyStackerPerformance& pile = MakePile({.stored = 270});

  EXPECT_EQ(pile.totalMoney, 270);
  // 270 / 5 = 54 notes, which is one layer of 50 and 4 notes over.
  EXPECT_EQ(pile.totalShownMoney, 54);
  ASSERT_TRUE(Tile(pile, 0).IsActiveSelf());
  ExpectNear(Tile(pile, 0).GetLocalScale(), {10, 1, 5});
  // A tile is placed by its centre, and the first note's centre is the origin: 10 notes span 0 to
  // 9, so x is 4.5, and 5 rows span 0 to 4, so z is 2. The row of 4 is centred on 1.5 in the same
  // way.
  ExpectNear(Tile(pile, 0).GetLocalPosition(), {4.5f, 0, 2});
  EXPECT_EQ(Tiling(pile, 0, 0), Vec2(10, 5));
  EXPECT_EQ(Tiling(pile, 0, 1), Vec2(1, 1));
  EXPECT_EQ(Tiling(pile, 0, 2), Vec2(10, 1));
  EXPECT_FALSE(Tile(pile, 1).IsActiveSelf()) << "no full row on the second layer";
  ASSERT_TRUE(Tile(pile, 2).IsActiveSelf());
  ExpectNear(Tile(pile, 2).GetLocalScale(), {4, 1, 1});
  ExpectNear(Tile(pile, 2).GetLocalPosition(), {1.5f, 1, 0});
  EXPECT_EQ(Tiling(pile, 2, 0), Vec2(4, 1));
}

TEST_F(MoneyStackerPerformanceTest, TilesShowOnlyWhatTheAmountCovers) {
  struct Case {
    int money;
    bool tile0, tile1, tile2;
  };
  // At 5 per note, 4 makes no note, 50 makes one full row of 10, 65 makes 13 notes (a row and 3
  // over), and 250 makes exactly one layer with nothing left for the other tiles.
  for (const Case c : {Case{0, false, false, false},
                       {4, false, false, false},
                       {50, false, true, false},
                       {65, false, true, true},
                       {250, true, false, false}}) {
    SCOPED_TRACE(c.money);
    MoneyStackerPerformance& pile = MakePile({.stored = c.money});
    EXPECT_EQ(Tile(pile, 0).IsActiveSelf(), c.tile0);
    EXPECT_EQ(Tile(pile, 1).IsActiveSelf(), c.tile1);
    EXPECT_EQ(Tile(pile, 2).IsActiveSelf(), c.tile2);
    // The next pass makes another node called "Pile" on the same stored key, so this one is
    // removed first.
    World().DestroyImmediate(pile.GetNode());
  }
}

TEST_F(MoneyStackerPerformanceTest, NoteSlotsFillARowAlongXThenRowsAlongZThenLayers) {
  MoneyStackerPerformance& pile = MakePile({});
  // Slots count from 1. With i = slot - 1, x is i % 10, z is i / 10 % 5 and y is i / 50: slot 50
  // gives 9, 0, 4 and slot 51 starts the next layer at 0, 1, 0.
  ExpectNear(pile.MoneyPosition(1), {0, 0, 0});
  ExpectNear(pile.MoneyPosition(2), {1, 0, 0});
  ExpectNear(pile.MoneyPosition(11), {0, 0, 1});
  ExpectNear(pile.MoneyPosition(50), {9, 0, 4});
  ExpectNear(pile.MoneyPosition(51), {0, 1, 0});
}

TEST_F(MoneyStackerPerformanceTest, DepositsStopAtTheLimitAndAFullPileNeitherChangesNorSaves) {
  MoneyStackerPerformance& pile = MakePile({.stored = 90, .maxMoneyAmount = 100});
  pile.AddMoney(30);
  // 90 + 30 would be 120, so only 10 of the deposit fit.
  EXPECT_EQ(pile.totalMoney, 100);
  EXPECT_EQ(Prefs().GetInt("Pile_moneyAmount"), 100);

  // A marker value written behind the pile's back: any save would replace the 42 with 100.
  Prefs().SetInt("Pile_moneyAmount", 42);
  pile.AddMoney(5);
  EXPECT_EQ(pile.totalMoney, 100);
  EXPECT_EQ(Prefs().GetInt("Pile_moneyAmount"), 42) << "nothing was saved";
}

TEST_F(MoneyStackerPerformanceTest, AStoredAmountAboveTheLimitLoadsAsTheLimit) {
  MoneyStackerPerformance& pile = MakePile({.stored = 500, .maxMoneyAmount = 100});
  EXPECT_EQ(pile.totalMoney, 100);
  EXPECT_EQ(pile.totalShownMoney, 20);
}

TEST_F(MoneyStackerPerformanceTest, TicksTakeTwoFourEightUpToAHundredWhileTheirWaitsShrinkBySevenTenths) {
  // At 1 per note each unit is a whole note, so the amounts are not rounded. The ten ticks take
  // 526 in all, far less than what is stored, so the pile does not run low.
  MoneyStackerPerformance& pile = MakePile({.stored = 100000, .currencyPerMoneyItem = 1});
  engine::SceneNode& player = MakePlayer();
  // One step runs while the player is still 10 m away, so that the move afterwards counts as
  // entering the trigger.
  StepPhysicsSteps(1);
  player.SetPosition(pile.GetNode().GetPosition());

  std::vector<int> amounts;
  std::vector<float> waits;
  std::vector<int> gaps;
  int last = pile.totalMoney, sinceTick = 0;
  // The limit of 60 steps ends the loop even if the ticks stop; the size check below then fails.
  for (int step = 0; step < 60 && amounts.size() < 10; ++step) {
    StepPhysicsSteps(1);
    ++sinceTick;
    // A tick is seen as a drop in the total between two physics steps. The steps without a drop
    // are counted and make up the gap before the next one.
    if (pile.totalMoney == last) continue;
    amounts.push_back(last - pile.totalMoney);
    waits.push_back(pile.currentTickDuration);
    gaps.push_back(sinceTick);
    last = pile.totalMoney;
    sinceTick = 0;
  }

  // The amount doubles from 2 to 64; the next doubling would give 128 and is held at 100.
  EXPECT_EQ(amounts, (std::vector<int>{2, 4, 8, 16, 32, 64, 100, 100, 100, 100}));
  ASSERT_EQ(waits.size(), 10u);
  // The waits run 0.05, 0.035, 0.0245 and so on. Unlike the amounts, they go on shrinking after
  // the cap of 100 is reached.
  for (std::size_t i = 0; i < waits.size(); ++i)
    EXPECT_NEAR(waits[i], 0.05f * std::pow(0.7f, static_cast<float>(i)), 1e-6f) << i;
  // Starts at 2 because gaps[0] is counted from the player's move and not from a tick, so it is no
  // measure for gaps[1].
  for (std::size_t i = 2; i < gaps.size(); ++i) EXPECT_LE(gaps[i], gaps[i - 1]) << "ticks never slow down";
  EXPECT_EQ(CurrentGame::money(), 100000 - pile.totalMoney);
}

TEST_F(MoneyStackerPerformanceTest, MoneyBelowOneNoteStaysInThePileAndEveryUnitTakenIsCredited) {
  MoneyStackerPerformance& pile = MakePile({.stored = 12});
  engine::SceneNode& player = MakePlayer();
  StepPhysicsSteps(1);
  player.SetPosition(pile.GetNode().GetPosition());

  StepSeconds(1.0);
  // 12 holds two whole notes of 5, so 10 are credited and 2 stay, too little to be drawn as a
  // note.
  EXPECT_EQ(pile.totalMoney, 2);
  EXPECT_EQ(pile.totalShownMoney, 0);
  EXPECT_EQ(CurrentGame::money(), 10);
  EXPECT_EQ(Taps(), 2) << "one tap per note taken; the ticks that found no whole note do nothing";
  EXPECT_EQ(Prefs().GetInt("Pile_moneyAmount"), 2);
}

TEST_F(MoneyStackerPerformanceTest, WithdrawingFromAnEmptyPileDoesNothing) {
  MoneyStackerPerformance& pile = MakePile({.stored = 0});
  // The 7 differs from the pile's real amount of 0, so a save would show.
  Prefs().SetInt("Pile_moneyAmount", 7);
  pile.GetMoney(10);
  EXPECT_EQ(Taps(), 0);
  EXPECT_EQ(Prefs().GetInt("Pile_moneyAmount"), 7);
}

TEST_F(MoneyStackerPerformanceTest, NotesFlyInBeforeTheTilesShowThemAndFlyOutToThePlayerBeforeTheyCredit) {
  MoneyStackerPerformance& pile = MakePile({.notes = true});
  MakePlayer();
  pile.AddMoney(10);
  // 10 units make two notes of 5, and neither is drawn by the tiles until it has landed.
  EXPECT_EQ(pile.IncomingNotes(), 2);
  EXPECT_EQ(pile.totalShownMoney, 0);
  StepSeconds(0.35);
  EXPECT_EQ(pile.IncomingNotes(), 0);
  EXPECT_EQ(pile.totalShownMoney, 2);

  pile.GetMoney(5);
  // The tiles give up the note at once, while the balance waits until the note has reached the
  // player.
  EXPECT_EQ(pile.totalShownMoney, 1);
  EXPECT_EQ(pile.disappearPool->GetChildCount(), 1u);
  EXPECT_EQ(CurrentGame::money(), 0);
  StepSeconds(0.35);
  EXPECT_EQ(CurrentGame::money(), 5);
  EXPECT_EQ(pile.disappearPool->GetChildCount(), 0u);
}

TEST_F(MoneyStackerPerformanceTest, ANoteStillFlyingInIsSentStraightBackOutAndNeverCounted) {
  MoneyStackerPerformance& pile = MakePile({.notes = true});
  MakePlayer();
  pile.AddMoney(5);
  // After 0.1 s the note is still in the air, so the withdrawal turns that note around instead of
  // taking one from the tiles. The 5 are still credited when it arrives.
  StepSeconds(0.1);
  pile.GetMoney(5);

  EXPECT_EQ(pile.IncomingNotes(), 0);
  EXPECT_EQ(pile.disappearPool->GetChildCount(), 1u);
  StepSeconds(0.5);
  EXPECT_EQ(pile.totalShownMoney, 0);
  EXPECT_EQ(CurrentGame::money(), 5);
}

}  // namespace
}  // namespace moneytest
