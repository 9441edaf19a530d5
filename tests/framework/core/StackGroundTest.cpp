/*
 * Checks where products come to rest in three layouts: a grid on the ground, a line, and columns
 * on a character's back. Each test builds a container with its sequencer through the fixture,
 * pulls products, lets the moves settle and compares local positions with places worked out by
 * hand. Settings such as offsets, spacings and limits are put on the sequencer before the first
 * pull, since pulling is what lays the products out. The last test also follows the player's stack
 * into the inventory text of the HUD.
 */
#include <string>

#include "engine/core/World.h"
#include "engine/ui/TextLabel.h"
#include "framework/core/CarryBackProductSequencer.h"
#include "framework/core/Lazy.h"
#include "framework/core/ProductContainer.h"
#include "framework/core/ProductNodeSequencer.h"
#include "framework/core/SimpleProductContainerSequencer.h"
#include "game/player/GamePlayer.h"
#include "game/ui/MainHud.h"
#include "tests/framework/core/StackFixture.h"

namespace isles::stacktest {
namespace {

constexpr double kSettle = 0.5;  // longer than every tween of these layouts

// --- ProductNodeSequencer ----------------------------------------------------------------------------------

struct CellCase {
  // Position in pull order, counted from 0; `at` is the place relative to the pile's node.
  int index;
  engine::Vec3 at;
};

class StackGridTest : public StackFixture, public ::testing::WithParamInterface<CellCase> {};

// Three to a row, three rows to a layer, 0.2 apart on each axis. Index 8 is the third cell of the
// third row, (0.4, 0, 0.4); index 27 is 27 / 9 = 3 full layers up, at y = 0.6. The pile stands at
// x = 10 to show that places are relative to it.
TEST_P(StackGridTest, WithTheDefaultLimitsAndSpacingsProductsFillRowsThenRowsThenLayers) {
  auto pile = MakeStack<ProductNodeSequencer>("Pile", {10, 0, 0});
  // The largest case needs 28 products, so the default capacity has to leave room for them.
  ASSERT_EQ(pile.sequencer.capacity, 30);
  for (int i = 0; i <= GetParam().index; ++i) PullNew(pile);
  StepSeconds(kSettle);
  const ProductItem& product = *pile.container.products[GetParam().index];
  ExpectNear(LocalOf(product), GetParam().at, "product " + std::to_string(GetParam().index));
}

INSTANTIATE_TEST_SUITE_P(Cells, StackGridTest,
                         ::testing::Values(CellCase{0, {0, 0, 0}}, CellCase{3, {0, 0, 0.2f}},
                                           CellCase{8, {0.4f, 0, 0.4f}}, CellCase{9, {0, 0.2f, 0}},
                                           CellCase{27, {0, 0.6f, 0}}));

class StackPileTest : public StackFixture {};

TEST_F(StackPileTest, AGridStartsAtItsOffsetAndUsesItsOwnSpacings) {
  auto pile = MakeStack<ProductNodeSequencer>("Pile");
  pile.sequencer._defaultOffset = {1, 0.5f, -1};
  pile.sequencer._stackingOffsetX = 0.5f;
  pile.sequencer._stackingOffsetY = 0.3f;
  pile.sequencer._stackingOffsetZ = 0.4f;
  pile.sequencer.xStackingLimit = 2;
  pile.sequencer.zStackingLimit = 2;
  for (int i = 0; i < 7; ++i) PullNew(pile);
  StepSeconds(kSettle);
  // With 2 by 2 cells to a layer, index 3 is x cell 1 and z cell 1: 1 + 0.5 = 1.5 and -1 + 0.4 =
  // -0.6. Index 6 is one full layer of four plus two, so x cell 0, z cell 1 and 0.3 higher.
  ExpectNear(LocalOf(*pile.container.products[3]), {1.5f, 0.5f, -0.6f}, "second row, second cell");
  ExpectNear(LocalOf(*pile.container.products[6]), {1.0f, 0.8f, -0.6f}, "second layer, second row");
}

TEST_F(StackPileTest, GridProductsCountAsStackedAtOnceAndEndUprightInTheWorld) {
  auto pile = MakeStack<ProductNodeSequencer>("Pile");
  pile.node.SetEulerAngles({0, 90, 0});
  ProductItem& item = PullNew(pile);
  // Checked before any frame is stepped: a grid marks the product on the pull, whereas a carried
  // column marks it on landing.
  EXPECT_TRUE(item.isStacked);
  StepSeconds(kSettle);
  // This is the world rotation. The pile is turned by 90 degrees, so the product must end up
  // turned against it locally to stand upright.
  EXPECT_NEAR(std::abs(glm::dot(item.GetNode().GetRotation(), engine::kIdentityRotation)), 1.0f, 1e-4f);
}

TEST_F(StackPileTest, TakingAProductOutOfAGridClosesTheGap) {
  auto pile = MakeStack<ProductNodeSequencer>("Pile");
  ProductItem& first = PullNew(pile);
  PullNew(pile);
  ProductItem& third = PullNew(pile);
  StepSeconds(kSettle);
  pile.container.UseProduct(first, nullptr);
  StepSeconds(kSettle);
  // With the first product gone, the third goes from index 2 at x = 0.4 to index 1 at x = 0.2.
  ExpectNear(LocalOf(third), {0.2f, 0, 0}, "moved down into the second cell");
}

// --- SimpleProductContainerSequencer -----------------------------------------------------------------------

TEST_F(StackPileTest, ALineSetsEachProductOneStepFurtherAndRestoresItsScale) {
  auto line = MakeStack<SimpleProductContainerSequencer>("Line");
  line.sequencer.offset = {0, 0.5f, 0};
  line.sequencer.arrangeOffset = {0.3f, 0, 0.1f};
  auto& stacker = line.node.AddComponent<CountingStacker>();
  ProductItem& first = PullNew(line);
  ProductItem& second = PullNew(line);
  // Shrunk after its own pull, so the layout has to bring the scale back to 1 while it moves the
  // product.
  second.GetNode().SetLocalScale(engine::Vec3(0.2f));
  ProductItem& third = PullNew(line);
  StepSeconds(kSettle);
  ExpectNear(LocalOf(first), {0, 0.5f, 0}, "first");
  // Place i is offset + i × arrangeOffset, so the third product gets 2 × (0.3, 0, 0.1) on top of
  // (0, 0.5, 0).
  ExpectNear(LocalOf(third), {0.6f, 0.5f, 0.2f}, "third");
  ExpectNear(second.GetNode().GetLocalScale(), engine::Vec3(1.0f), "scaled back to 1");
  EXPECT_FALSE(first.isStacked) << "a line never marks its products";
  // One call per pull.
  EXPECT_EQ(stacker.calls, 3);
}

// --- CarryBackProductSequencer -----------------------------------------------------------------------------

class StackBackTest : public StackFixture {
 protected:
  // Products 0.2 tall and 0.3 deep behind a character, 12 to a column, from (0, 0.5, 0).
  Stack<CarryBackProductSequencer> MakeBack(int products) {
    auto back = MakeStack<CarryBackProductSequencer>("Worker");
    // Room for more than one column of 12, so the tests can reach the second one.
    back.sequencer.capacity = 20;
    back.sequencer.offset = {0, 0.5f, 0};
    for (int i = 0; i < products; ++i) {
      ProductItem& item = MakeProduct(0.2f, {0, 0, 3}, 0.3f);
      back.container.Pull(item, nullptr);
    }
    return back;
  }
};

TEST_F(StackBackTest, ProductsStandCentreOnCentreUpTheFirstColumn) {
  auto back = MakeBack(12);
  StepSeconds(kSettle);
  ExpectNear(LocalOf(*back.container.products[0]), {0, 0.5f, 0}, "foot");
  ExpectNear(LocalOf(*back.container.products[1]), {0, 0.7f, 0}, "half of 0.2 and half of 0.2 up");
  // Eleven steps of 0.1 + 0.1 above the foot: 0.5 + 11 × 0.2 = 2.7.
  ExpectNear(LocalOf(*back.container.products[11]), {0, 2.7f, 0}, "top of the first column");
}

TEST_F(StackBackTest, TheThirteenthProductStartsASecondColumnOneProductDepthBehind) {
  auto back = MakeBack(14);
  StepSeconds(kSettle);
  // Index 12 is the first past a full column of 12, so the height starts again at the offset and z
  // goes back by the 0.3 depth.
  ExpectNear(LocalOf(*back.container.products[12]), {0, 0.5f, -0.3f}, "foot of the second column");
  ExpectNear(LocalOf(*back.container.products[13]), {0, 0.7f, -0.3f}, "on top of it");
}

TEST_F(StackBackTest, ANonPositiveColumnHeightIsReportedAndLeavesTheProductsAlone) {
  auto back = MakeStack<CarryBackProductSequencer>("Worker");
  // No product fits a column of 0, so the layout has to give up before it moves anything.
  back.sequencer.stackHeight = 0;
  ProductItem& item = MakeProduct(0.2f, {0, 0, 3});
  back.container.Pull(item, nullptr);
  StepSeconds(kSettle);
  ExpectNear(LocalOf(item), {0, 0, 3}, "where it was pulled");
  EXPECT_TRUE(Log().Has("stackHeight must be positive"));
}

TEST_F(StackBackTest, OnThePlayerTheInventoryTextFollowsEveryPull) {
  engine::SceneNode& hudNode = CreateNode("Hud");
  auto& hud = hudNode.AddComponent<MainHud>();
  hud.inventoryText = &CreateNode("Inventory", &hudNode).AddComponent<engine::TextLabel>();
  // The HUD and the player are reached through these shared Lazy entries, so both are registered
  // before the text is first set.
  Lazy::mainHud = &hud;
  engine::SceneNode& playerNode = CreateNode("Player");
  auto& container = playerNode.AddComponent<ProductContainer>();
  auto& back = playerNode.AddComponent<CarryBackProductSequencer>();
  back.capacity = 8;
  Lazy::gamePlayer = &playerNode.AddComponent<GamePlayer>();
  hud.SetInventoryText();  // as the HUD's start does: from then on it follows the player's stack
  container.Pull(MakeProduct(), nullptr);
  container.Pull(MakeProduct(), nullptr);
  // No frame is stepped after the pulls, so the text has to change within the pull itself: two
  // carried of a capacity of 8.
  EXPECT_EQ(hud.inventoryText->text, "2/8");
}

}  // namespace
}  // namespace isles::stacktest
