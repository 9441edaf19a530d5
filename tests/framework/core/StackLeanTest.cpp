/*
 * Checks how the player's carried column leans back while the player runs. The fixture lands three
 * products first, because a product in flight or not marked as stacked is left alone by the lean.
 * Each test then sets the speed, runs physics steps and compares local positions; the lean shows
 * as a negative z. The sequencer takes the speed from the player registered in Lazy, so that entry
 * is part of the setup.
 */
#include "framework/core/Lazy.h"
#include "framework/core/PlayerCarryProductSequencer.h"
#include "game/player/Player.h"
#include "tests/framework/core/StackFixture.h"

namespace isles::stacktest {
namespace {

// The player's column of three landed products, 0.5 tall each, standing on (0, 1, 0); the lean curve is the
// identity, so product i leans back by (i / 3) × speed × 0.1.
class StackLeanTest : public StackFixture {
 protected:
  StackLeanTest() : stack_(MakeStack<PlayerCarryProductSequencer>("PlayerStack")) {
    Stacking().MaxLean = 0.1f;
    // The line runs from 0 to 10, which covers the speeds used here, so the curve hands its input
    // back unchanged.
    Stacking().StackLeanCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 10.0f, 10.0f);
    stack_.sequencer.offset = {0, 1, 0};
    player_ = &CreateNode("Player").AddComponent<Player>();
    Lazy::player = player_;
    for (int i = 0; i < 3; ++i) products_[i] = &PullNew(stack_);
    // Waits until all three have landed; before that the lean would skip them.
    StepSeconds(kFlightSeconds + 0.1);
  }

  void Run(float speed) { player_->currentSpeed = speed; }

  Stack<PlayerCarryProductSequencer> stack_;
  Player* player_ = nullptr;
  ProductItem* products_[3] = {};
};

struct StillCase {
  const char* name;
  bool leaning;
  float speed;
};

class StackStillTest : public StackLeanTest, public ::testing::WithParamInterface<StillCase> {};

TEST_P(StackStillTest, StackedProductsDoNotMoveInThePhysicsStep) {
  stack_.sequencer.isLeaning = GetParam().leaning;
  Run(GetParam().speed);
  // A pose the lean would not produce itself: had the physics step written to the product, it
  // would be back near (0, 2, 0).
  products_[2]->GetNode().SetLocalPosition({0.2f, 2.0f, 0.1f});  // wherever the column last was
  StepPhysicsSteps(5);
  ExpectNear(LocalOf(*products_[0]), {0, 1.0f, 0}, "bottom");
  ExpectNear(LocalOf(*products_[2]), {0.2f, 2.0f, 0.1f}, "top");
}

INSTANTIATE_TEST_SUITE_P(Cases, StackStillTest,
                         ::testing::Values(StillCase{"LeaningOffWhileRunning", false, 5.0f},
                                           StillCase{"LeaningOnStandingStill", true, 0.0f}),
                         [](const auto& info) { return info.param.name; });

TEST_F(StackLeanTest, WhileRunningHigherProductsLeanFurtherBack) {
  stack_.sequencer.isLeaning = true;
  Run(5.0f);
  // One step is enough for the full lean, so the pose is set outright and not approached bit by
  // bit.
  StepPhysicsSteps(1);
  ExpectNear(LocalOf(*products_[0]), {0, 1.0f, 0}, "the bottom product stands");
  ExpectNear(LocalOf(*products_[1]), {0, 1.5f, -1.0f / 6.0f}, "1/3 × 5 × 0.1");
  ExpectNear(LocalOf(*products_[2]), {0, 2.0f, -2.0f / 6.0f}, "2/3 × 5 × 0.1");
}

TEST_F(StackLeanTest, TheColumnStraightensAsTheCarrierSlowsAndStaysWhenItStops) {
  stack_.sequencer.isLeaning = true;
  Run(5.0f);
  StepPhysicsSteps(1);
  Run(0.3f);
  StepPhysicsSteps(1);
  // Down from 2/3 × 5 × 0.1 = 0.33 in a single step, so the new pose follows from the current
  // speed and not from the last pose.
  ExpectNear(LocalOf(*products_[2]), {0, 2.0f, -0.02f}, "2/3 × 0.3 × 0.1");
  Run(0.0f);
  StepPhysicsSteps(3);
  ExpectNear(LocalOf(*products_[2]), {0, 2.0f, -0.02f}, "standing still keeps the last pose");
}

TEST_F(StackLeanTest, ThereIsNoLeanWithoutARegisteredPlayer) {
  stack_.sequencer.isLeaning = true;
  Run(5.0f);
  // The component still exists with its speed of 5; just the registration is gone, and that alone
  // takes the lean away.
  Lazy::player.Reset();
  StepPhysicsSteps(2);
  ExpectNear(LocalOf(*products_[2]), {0, 2.0f, 0}, "upright");
}

TEST_F(StackLeanTest, AProductInFlightIsLeftToItsFlight) {
  stack_.sequencer.isLeaning = true;
  Run(3.0f);
  ProductItem& flying = PullNew(stack_, 0.5f, {4, 0, 0});
  StepPhysicsSteps(1);
  EXPECT_GT(LocalOf(flying).x, 1.0f) << "still on its way in from x = 4";
  // The flying product is not moved but is counted: with four in the container the share of index
  // 2 falls from 2/3 to 2/4.
  ExpectNear(LocalOf(*products_[2]), {0, 2.0f, -0.15f}, "2/4 × 3 × 0.1");
}

TEST_F(StackLeanTest, AProductNotYetInPlaceAddsNoHeightToTheLean) {
  stack_.sequencer.isLeaning = true;
  Run(3.0f);
  products_[1]->isStacked = false;
  products_[1]->GetNode().SetLocalPosition({1, 1, 1});
  StepPhysicsSteps(1);
  ExpectNear(LocalOf(*products_[1]), {1, 1, 1}, "not moved");
  // Height and lean count differently. The height adds up stacked products only, 1 + 0.5 = 1.5,
  // while the share still goes by the index, 2 of 3.
  ExpectNear(LocalOf(*products_[2]), {0, 1.5f, -0.2f}, "on the bottom product only, 2/3 × 3 × 0.1 back");
}

TEST_F(StackLeanTest, InColumnsEachProductLeansByHowHighItStandsInItsColumn) {
  stack_.sequencer.isLeaning = true;
  // Set after the products have landed as a single column, so the physics step has to work out the
  // columns anew by itself. The share of the lean is then the rise within the column instead of
  // index / count.
  stack_.sequencer.columnHeight = 1.0f;  // two of the 0.5 products: the third starts a column behind
  Run(4.0f);
  StepPhysicsSteps(1);
  ExpectNear(LocalOf(*products_[0]), {0, 1.0f, 0}, "the first column's foot stands");
  ExpectNear(LocalOf(*products_[1]), {0, 1.5f, -0.2f}, "halfway up: 0.5 × 4 × 0.1");
  ExpectNear(LocalOf(*products_[2]), {0, 1.0f, -0.5f}, "the second column's foot, one depth back, stands");
}

}  // namespace
}  // namespace isles::stacktest
