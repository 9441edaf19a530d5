/*
 * Checks how a product flies to its place and what becomes of the flight when it is disturbed:
 * restarted, retargeted, refused, or cut off because the product or its node is destroyed. Flights
 * start either indirectly, by pulling products into a container whose sequencer lays out the
 * column, or directly through SequencerHelper::MoveObjectTo. The tests then step time and read
 * local positions, isStacked, callback counters and SequencerHelper::FlightCount(). A position
 * read right after a call, before another step, shows whether the call itself made the product
 * jump.
 */
#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "framework/core/CarryProductSequencer.h"
#include "framework/core/ProductNodeSequencer.h"
#include "framework/core/SequencerHelper.h"
#include "tests/framework/core/StackFixture.h"

namespace isles::stacktest {
namespace {

class StackFlightTest : public StackFixture {
 protected:
  static constexpr float kSmoothStep = 0.5f;

  // The largest move of `item` from one frame to the next over `frames` frames, starting from `from`.
  float LargestStep(const ProductItem& item, engine::Vec3 from, int frames) {
    float largest = 0.0f;
    // The first step is measured from the caller's reading, so a jump made between that reading
    // and the first frame counts too.
    for (int i = 0; i < frames; ++i) {
      StepFrame();
      const engine::Vec3 now = LocalOf(item);
      largest = std::max(largest, glm::distance(now, from));
      from = now;
    }
    return largest;
  }
};

TEST_F(StackFlightTest, AFlightInterruptedByAnotherReorderGoesOnFromWhereTheProductIs) {
  auto stack = MakeStack<CarryProductSequencer>("Carrier");
  ProductItem& first = PullNew(stack, 0.5f, {2, 0, 0});
  StepFrames(6);  // a third of the way, high on its arc
  const engine::Vec3 before = LocalOf(first);
  // Start and place are both at height 0, so this height can only come from the arc. It proves the
  // flight is well under way before the second pull interrupts it.
  ASSERT_GT(before.y, 0.3f);

  PullNew(stack, 0.5f, {-2, 0, 0});
  ExpectNear(LocalOf(first), before, "no jump when the flight restarts");
  // A frame of flight moves at most about 0.4 (a few units over 18 frames, plus the climb of the arc); a jump
  // to the target or back to the start would be a metre or more.
  EXPECT_LT(LargestStep(first, before, 30), kSmoothStep);
  // The 30 frames stepped by LargestStep outlast the 18 of a full flight from the restart, so the
  // product must have landed.
  ExpectNear(LocalOf(first), {0, 0, 0}, "landed on its place");
  EXPECT_TRUE(first.isStacked);
}

TEST_F(StackFlightTest, AnInterruptedFlightTakesAFullFlightFromTheInterruption) {
  auto stack = MakeStack<CarryProductSequencer>("Carrier");
  ProductItem& first = PullNew(stack);
  StepSeconds(kFlightSeconds * 0.5);
  PullNew(stack);
  // This is 0.5 + 0.8 = 1.3 flight times after the first pull but only 0.8 after the second, which
  // restarted the flight. The last step brings that to 1.1, past its end.
  StepSeconds(kFlightSeconds * 0.8);
  EXPECT_FALSE(first.isStacked) << "the first flight would have ended by now";
  StepSeconds(kFlightSeconds * 0.3);
  EXPECT_TRUE(first.isStacked);
}

TEST_F(StackFlightTest, AFlightWhoseTargetDropsHeadsForTheNewTargetWithoutAJump) {
  auto stack = MakeStack<CarryProductSequencer>("Carrier");
  ProductItem& bottom = PullNew(stack, 0.5f);
  // The margin of 0.1 s makes sure the bottom product has landed, so the next one is stacked on a
  // finished column.
  StepSeconds(kFlightSeconds + 0.1);
  ProductItem& flying = PullNew(stack, 0.5f, {0, 3, 0});  // bound for y = 0.5
  StepFrames(5);
  const engine::Vec3 before = LocalOf(flying);
  stack.container.UseProduct(bottom, nullptr);  // the column below it is gone: now bound for y = 0
  ExpectNear(LocalOf(flying), before, "no jump");
  // LargestStep also advances the frames in which the product comes down, so the landing check has
  // to follow it.
  EXPECT_LT(LargestStep(flying, before, 30), kSmoothStep);
  ExpectNear(LocalOf(flying), {0, 0, 0}, "the new target");
}

TEST_F(StackFlightTest, AStartedFlightIsKeptWhenTheNewOneMayNotOverrideIt) {
  auto stack = MakeStack<CarryProductSequencer>("Carrier");
  ProductItem& item = MakeProduct();
  item.GetNode().SetParent(&stack.node);
  int firstLanded = 0, secondLanded = 0;
  // The last argument tells whether a flight may replace one already under way. The second call
  // passes false, so it changes neither the target nor the callback of the first.
  SequencerHelper::MoveObjectTo(
      nullptr, item, {0, 1, 0}, engine::kIdentityRotation, false, false, [&firstLanded] { ++firstLanded; }, true);
  SequencerHelper::MoveObjectTo(
      nullptr, item, {0, 5, 0}, engine::kIdentityRotation, false, false, [&secondLanded] { ++secondLanded; }, false);
  StepSeconds(kFlightSeconds + 0.1);
  EXPECT_EQ(firstLanded, 1);
  EXPECT_EQ(secondLanded, 0) << "its callback is dropped";
  ExpectNear(LocalOf(item), {0, 1, 0}, "the first target");
}

TEST_F(StackFlightTest, AnOverriddenFlightNeverRunsItsCallback) {
  ProductItem& item = MakeProduct();
  int firstLanded = 0, secondLanded = 0;
  SequencerHelper::MoveObjectTo(
      nullptr, item, {0, 1, 0}, engine::kIdentityRotation, false, true, [&firstLanded] { ++firstLanded; }, true);
  StepFrames(3);
  SequencerHelper::MoveObjectTo(
      nullptr, item, {1, 0, 0}, engine::kIdentityRotation, false, true, [&secondLanded] { ++secondLanded; }, true);
  // Timed from the second call: the first flight, 3 frames older, would have landed within this
  // span too if it were still running.
  StepSeconds(kFlightSeconds + 0.1);
  EXPECT_EQ(firstLanded, 0);
  EXPECT_EQ(secondLanded, 1);
  EXPECT_EQ(SequencerHelper::FlightCount(), 0u);
}

TEST_F(StackFlightTest, AFlightWithFixedRotationTurnsTheProductOntoTheTargetRotation) {
  ProductItem& item = MakeProduct();
  const engine::Quat target = engine::QuatFromEulerDegrees({0, 90, 0});
  SequencerHelper::MoveObjectTo(nullptr, item, {0, 1, 0}, target, true, false, nullptr, true);
  StepSeconds(kFlightSeconds * 0.5);
  // Half of the 90 degree turn is 45. The band from 20 to 70 proves the product is turning on the
  // way without demanding an exactly even rate.
  const float halfway = glm::degrees(glm::angle(item.GetNode().GetLocalRotation()));
  EXPECT_GT(halfway, 20.0f);
  EXPECT_LT(halfway, 70.0f);
  StepSeconds(kFlightSeconds * 0.5 + 0.05);
  // A quaternion and its negative are the same rotation, so the dot product of two equal rotations
  // may be 1 or -1; hence the absolute value.
  EXPECT_NEAR(std::abs(glm::dot(item.GetNode().GetLocalRotation(), target)), 1.0f, 1e-5f);
}

TEST_F(StackFlightTest, AFlightOnATurnedCarrierStartsFromTheProductsOwnRotation) {
  engine::SceneNode& carrier = CreateNode("Carrier");
  carrier.SetEulerAngles({0, 90, 0});
  ProductItem& item = MakeProduct();
  item.GetNode().SetParent(&carrier);
  // In the world the product is now turned by 90 degrees with its carrier, but locally it is not
  // turned at all. A flight that took the world rotation as its local start would swing it round,
  // and three frames in it would still be far from identity.
  item.GetNode().SetLocalRotation(engine::kIdentityRotation);
  SequencerHelper::MoveObjectTo(nullptr, item, {0, 1, 0}, engine::kIdentityRotation, true, true, nullptr, true);
  StepFrames(3);
  EXPECT_NEAR(std::abs(glm::dot(item.GetNode().GetLocalRotation(), engine::kIdentityRotation)), 1.0f, 1e-5f)
      << "already at its target rotation, so it must not turn on the way";
}

TEST_F(StackFlightTest, AFlightOfNoDurationLandsAtOnce) {
  Stacking().AnimDuration = 0.0f;
  auto stack = MakeStack<CarryProductSequencer>("Carrier");
  stack.sequencer.offset = {0, 1, 0};
  ProductItem& item = PullNew(stack);
  // No frame has been stepped since the pull, so with a duration of 0 the landing has to happen
  // inside the pull itself.
  EXPECT_TRUE(item.isStacked);
  ExpectNear(LocalOf(item), {0, 1, 0}, "on its place");
  EXPECT_EQ(SequencerHelper::FlightCount(), 0u);
}

TEST_F(StackFlightTest, DestroyingAProductInFlightStopsTheFlightBeforeItLands) {
  auto stack = MakeStack<CarryProductSequencer>("Carrier");
  ProductItem& item = PullNew(stack);
  StepFrames(4);
  World().Destroy(item);  // the item goes, its node stays where the flight left it
  StepFrame();
  // The position is read through the carrier's child because the item reference must not be used
  // after the item is destroyed.
  const engine::Vec3 left = stack.node.GetChild(0).GetLocalPosition();
  EXPECT_EQ(SequencerHelper::FlightCount(), 0u);
  StepSeconds(kFlightSeconds + 0.1);
  ExpectNear(stack.node.GetChild(0).GetLocalPosition(), left, "the flight no longer moves it");
  // The place is at x = 0, so a remaining distance shows the flight was really cut short and had
  // not simply ended.
  EXPECT_GT(left.x, 0.1f) << "it never reached its place";
}

TEST_F(StackFlightTest, DestroyingAFlyingProductsNodeDropsTheFlightAndItsCallback) {
  auto stack = MakeStack<CarryProductSequencer>("Carrier");
  ProductItem& item = MakeProduct();
  item.GetNode().SetParent(&stack.node);
  int landed = 0;
  SequencerHelper::MoveObjectTo(
      nullptr, item, {0, 1, 0}, engine::kIdentityRotation, false, true, [&landed] { ++landed; }, true);
  StepFrames(3);
  World().Destroy(item.GetNode());
  // Longer than a whole flight, so a flight that outlived its node would have run its callback by
  // now.
  StepSeconds(kFlightSeconds + 0.1);
  EXPECT_EQ(landed, 0);
  EXPECT_EQ(SequencerHelper::FlightCount(), 0u);
  EXPECT_EQ(stack.node.GetChildCount(), 0u);
}

TEST_F(StackFlightTest, EmptyingAColumnWhileItsProductsFlyLeavesNoFlightBehind) {
  auto stack = MakeStack<CarryProductSequencer>("Carrier");
  for (int i = 0; i < 4; ++i) PullNew(stack);
  StepFrames(2);
  // Two frames in, all four products are still flying, so the container has to be emptied with
  // every flight open.
  stack.container.DestroyAllProducts();
  StepSeconds(kFlightSeconds + 0.1);
  EXPECT_EQ(SequencerHelper::FlightCount(), 0u);
  EXPECT_EQ(stack.node.GetChildCount(), 0u);
}

TEST_F(StackFlightTest, AProductTakenOutMidFlightIsLaidOutByItsNewContainerOnly) {
  Stacking().AnimDuration = 1.0f;  // a flight that outlasts the pile's 0.3 s move
  auto carrier = MakeStack<CarryProductSequencer>("Carrier");
  // The two offsets differ so that the final position tells which of the two layouts had the last
  // word.
  carrier.sequencer.offset = {0, 2, 0};
  auto pile = MakeStack<ProductNodeSequencer>("Pile", {5, 0, 5});
  pile.sequencer._defaultOffset = {1, 0, 0};
  ProductItem& item = PullNew(carrier);
  StepFrames(4);
  ASSERT_EQ(carrier.container.UseProduct(item, nullptr), &item);
  pile.container.Pull(item, nullptr);
  // Longer than the 1 s flight: had the column's flight survived the hand-over, it would have gone
  // on after the pile's shorter move and dragged the product to the column's place.
  StepSeconds(1.2);
  ExpectNear(LocalOf(item), {1, 0, 0}, "the pile's first cell, not the column's place");
  EXPECT_EQ(SequencerHelper::FlightCount(), 0u);
}

}  // namespace
}  // namespace isles::stacktest
