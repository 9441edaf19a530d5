/*
 * Checks how carried products are laid out in columns, how they fly there and who is told about
 * it. Pulling a product into the container makes the sequencer reorder, which starts a flight to a
 * place computed from the products below; the product counts as stacked once it lands. Tests that
 * check a resting pose therefore step past the flight time first. The flight tuning and scrambling
 * come from the fixture's StackingConfig, which a test may change before pulling.
 */
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "engine/input/Haptics.h"
#include "framework/core/CarryProductSequencer.h"
#include "framework/core/PlayerCarryProductSequencer.h"
#include "framework/core/SequencerHelper.h"
#include "tests/framework/core/StackFixture.h"

namespace isles::stacktest {
namespace {

class StackCarryTest : public StackFixture {};

// The three start from different places and fly at the same time, so the landing height must
// follow from pull order: the offset of 1 plus 0.5 for each product below. The extra 0.1 seconds
// makes sure the last flight has ended.
TEST_F(StackCarryTest, ProductsFlyOntoTheColumnOneOnTopOfTheOther) {
  auto stack = MakeStack<CarryProductSequencer>("Carrier");
  stack.sequencer.offset = {0, 1, 0};
  ProductItem& a = PullNew(stack, 0.5f);
  ProductItem& b = PullNew(stack, 0.5f, {-3, 0, 1});
  ProductItem& c = PullNew(stack, 0.5f, {0, 4, 0});
  StepSeconds(kFlightSeconds + 0.1);
  ExpectNear(LocalOf(a), {0, 1.0f, 0}, "bottom");
  ExpectNear(LocalOf(b), {0, 1.5f, 0}, "middle");
  ExpectNear(LocalOf(c), {0, 2.0f, 0}, "top");
}

// A product rests on the sum of the heights below it; its own 0.3 does not count.
TEST_F(StackCarryTest, TheHeightsOfUnlikeProductsAddUp) {
  auto stack = MakeStack<CarryProductSequencer>("Carrier");
  PullNew(stack, 0.2f);
  PullNew(stack, 0.7f);
  ProductItem& top = PullNew(stack, 0.3f);
  StepSeconds(kFlightSeconds + 0.1);
  ExpectNear(LocalOf(top), {0, 0.9f, 0}, "0.2 + 0.7 below it");
}

TEST_F(StackCarryTest, AProductCountsAsStackedOnlyOnceItsFlightHasLanded) {
  auto stack = MakeStack<CarryProductSequencer>("Carrier");
  ProductItem& item = PullNew(stack);
  EXPECT_FALSE(item.isStacked);
  EXPECT_TRUE(SequencerHelper::IsInFlight(item));
  StepSeconds(kFlightSeconds * 0.5);
  EXPECT_FALSE(item.isStacked) << "halfway";
  // Start and landing are both at local height 0, so any height here comes from the arc.
  EXPECT_GT(LocalOf(item).y, 0.2f) << "the flight arcs upwards";
  StepSeconds(kFlightSeconds * 0.5 + 0.05);
  EXPECT_TRUE(item.isStacked);
  EXPECT_FALSE(SequencerHelper::IsInFlight(item));
  EXPECT_EQ(SequencerHelper::FlightCount(), 0u);
}

TEST_F(StackCarryTest, StackedProductsStayWhereTheyAreWhenTheColumnIsReordered) {
  auto stack = MakeStack<CarryProductSequencer>("Carrier");
  ProductItem& bottom = PullNew(stack);
  // The bottom product has to land before it is nudged, since a running flight would overwrite the
  // position. The next pull then reorders the column with this product already stacked.
  StepSeconds(kFlightSeconds + 0.1);
  bottom.GetNode().SetLocalPosition({0.3f, 0, 0});  // nudged by something else
  PullNew(stack);
  StepFrame();
  ExpectNear(LocalOf(bottom), {0.3f, 0, 0}, "only unstacked products move");
}

TEST_F(StackCarryTest, EveryReorderTellsTheStackerOnTheSameNode) {
  auto stack = MakeStack<CarryProductSequencer>("Carrier");
  auto& stacker = stack.node.AddComponent<CountingStacker>();
  ProductItem& item = PullNew(stack);
  EXPECT_EQ(stacker.calls, 1);
  EXPECT_EQ(stacker.lastCount, 1);
  // The stacker must be told after the product has left. Its lastCount starts at -1, so a 0 here
  // is a real report.
  stack.container.UseProduct(item, nullptr);
  EXPECT_EQ(stacker.calls, 2);
  EXPECT_EQ(stacker.lastCount, 0) << "the carrier drops its carrying pose";
}

TEST_F(StackCarryTest, ThePlayersColumnTapsTheHapticsOnEveryReorderUnlessVibrationIsOff) {
  auto stack = MakeStack<PlayerCarryProductSequencer>("Player");
  auto& haptics = engine::Haptics::Current();
  PullNew(stack);
  PullNew(stack);
  EXPECT_EQ(haptics.LightTapCount(), 2);
  // The sequencer still asks for a tap; the haptics swallow it and count it as suppressed, so the
  // tap count stays at 2.
  haptics.SetEnabled(false);
  PullNew(stack);
  EXPECT_EQ(haptics.LightTapCount(), 2);
  EXPECT_EQ(haptics.SuppressedCount(), 1);
}

TEST_F(StackCarryTest, WithoutScramblingProductsKeepTheirUprightPullRotation) {
  auto stack = MakeStack<CarryProductSequencer>("Carrier");
  stack.node.SetEulerAngles({0, 90, 0});
  ProductItem& item = PullNew(stack);
  StepSeconds(kFlightSeconds + 0.1);
  // The rotation is local, so the product ends up aligned with the turned carrier. A quaternion
  // and its negative are the same rotation, hence the absolute value of the dot product.
  const engine::Quat r = item.GetNode().GetLocalRotation();
  EXPECT_NEAR(std::abs(glm::dot(r, engine::kIdentityRotation)), 1.0f, 1e-5f);
}

TEST_F(StackCarryTest, ScrambledProductsLandTiltedWithinTheLimitsAndFacingEitherWay) {
  Stacking().ScrambleCharacterStacks = true;
  Stacking().MaxScrambleAngle = {10, 0, 5};
  auto stack = MakeStack<CarryProductSequencer>("Carrier");
  bool sawForward = false, sawBackward = false;
  // With even odds, 24 products all facing the same way would happen about once in eight million
  // runs.
  for (int i = 0; i < 24; ++i) PullNew(stack, 0.1f);
  StepSeconds(kFlightSeconds + 0.1);
  for (const engine::Ref<ProductItem>& product : stack.container.products) {
    const engine::Quat r = product->GetNode().GetLocalRotation();
    const engine::Vec3 up = r * engine::Vec3(0, 1, 0);
    const engine::Vec3 forward = r * engine::Vec3(0, 0, 1);
    // Tilts of at most 10 and 5 degrees keep the product's up axis within about 11.2 degrees of vertical.
    EXPECT_GT(up.y, std::cos(glm::radians(11.2f)));
    // A tilt of 10 degrees still leaves about 0.98 of the forward axis along z, so 0.9 separates
    // the two facings clearly.
    if (forward.z > 0.9f) sawForward = true;
    if (forward.z < -0.9f) sawBackward = true;
  }
  EXPECT_TRUE(sawForward && sawBackward) << "the turn is 0 or 180 degrees, at random";
}

// Products 0 and 1 fill the first column, 2 and 3 the second, and 4 opens a new row at the base
// height. Two columns of width 0.5 centred on the carrier stand at x = -0.25 and 0.25.
TEST_F(StackCarryTest, AFullColumnSendsTheNextProductsToColumnsBesideAndBehindIt) {
  auto stack = MakeStack<CarryProductSequencer>("Carrier");
  stack.sequencer.offset = {0, 1, 0};
  stack.sequencer.columnHeight = 1.0f;  // two products of 0.5
  stack.sequencer.rowWidth = 1.0f;      // two products of 0.5 wide
  ProductItem* products[5];
  for (ProductItem*& product : products) product = &PullNew(stack, 0.5f);
  StepSeconds(kFlightSeconds + 0.1);
  ExpectNear(LocalOf(*products[1]), {-0.25f, 1.5f, 0}, "on the first column");
  ExpectNear(LocalOf(*products[2]), {0.25f, 1.0f, 0}, "the column beside it");
  ExpectNear(LocalOf(*products[4]), {-0.25f, 1.0f, -0.5f}, "a row further back, one product depth");
}

}  // namespace
}  // namespace isles::stacktest
