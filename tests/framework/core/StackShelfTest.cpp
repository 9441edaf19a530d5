/*
 * Tests a shelf, where a product becomes the child of a slot node instead of getting a computed
 * place in a column or grid. Pulling picks the nearest free slot and re-parents the product at
 * once, then a hop carries it to the slot's origin. Parents can therefore be checked straight
 * after a pull, but positions need stepping first. Taking a product out frees its slot, which a
 * product waiting under the shelf then takes.
 */
#include <vector>

#include "engine/core/World.h"
#include "framework/core/ShelfSequencer.h"
#include "tests/framework/core/StackFixture.h"

namespace isles::stacktest {
namespace {

// A shelf at the origin with four slots one unit apart along x.
class StackShelfTest : public StackFixture {
 protected:
  StackShelfTest() : shelf_(MakeStack<ShelfSequencer>("Shelf")) {
    for (int i = 0; i < 4; ++i) {
      engine::SceneNode& slot = CreateNode("Slot" + std::to_string(i), &shelf_.node);
      slot.SetLocalPosition({static_cast<float>(i), 1, 0});
      shelf_.sequencer.nodes.emplace_back(&slot);
    }
  }
  engine::SceneNode& Slot(int i) { return *shelf_.sequencer.nodes[i]; }

  Stack<ShelfSequencer> shelf_;
};

TEST_F(StackShelfTest, APulledProductHopsIntoTheFreeSlotNearestToIt) {
  // The slots differ in x alone, so slot 2 is 0.2 away along it and slot 3 is 0.8 away.
  ProductItem& item = PullNew(shelf_, 0.5f, {2.2f, 0, 0});
  EXPECT_EQ(item.GetNode().GetParent(), &Slot(2));
  // The world position survives the change of parent, so the hop starts where the product was and
  // does not jump.
  ExpectNear(item.GetNode().GetPosition(), {2.2f, 0, 0}, "re-parented where it was");
  StepSeconds(0.5);
  ExpectNear(LocalOf(item), {0, 0, 0}, "on the slot");
}

TEST_F(StackShelfTest, ATakenSlotIsPassedOverAndOnATieTheEarlierSlotWins) {
  ProductItem& first = PullNew(shelf_, 0.5f, {1, 1, 0});
  ProductItem& second = PullNew(shelf_, 0.5f, {1, 1, 0});
  ProductItem& third = PullNew(shelf_, 0.5f, {1, 1, 0});
  EXPECT_EQ(first.GetNode().GetParent(), &Slot(1));
  EXPECT_EQ(second.GetNode().GetParent(), &Slot(0)) << "slots 0 and 2 are equally near";
  EXPECT_EQ(third.GetNode().GetParent(), &Slot(2));
}

TEST_F(StackShelfTest, TakingAProductOutFreesItsSlotForTheNextOne) {
  std::vector<ProductItem*> items;
  // One product is made below each slot, so product i takes slot i and the slot freed below is
  // known to be slot 1.
  for (int i = 0; i < 4; ++i) items.push_back(&PullNew(shelf_, 0.5f, {static_cast<float>(i), 0, 0}));
  shelf_.container.UseProduct(*items[1], nullptr);
  EXPECT_EQ(Slot(1).GetChildCount(), 0u);
  ProductItem& next = PullNew(shelf_, 0.5f, {3, 0, 0});
  EXPECT_EQ(next.GetNode().GetParent(), &Slot(1)) << "the only free slot, however far";
}

TEST_F(StackShelfTest, AProductBeyondTheSlotsWaitsUnderTheShelfUntilASlotFrees) {
  std::vector<ProductItem*> items;
  for (int i = 0; i < 4; ++i) items.push_back(&PullNew(shelf_));
  ProductItem& extra = PullNew(shelf_);  // a pull that skipped the capacity check
  EXPECT_EQ(extra.GetNode().GetParent(), &shelf_.node);
  EXPECT_TRUE(Log().Has("has no free slot"));
  // Read before the product is used, because it leaves its slot then. The test does not assume
  // which slot it took.
  engine::SceneNode* freed = items[0]->GetNode().GetParent();
  shelf_.container.UseProduct(*items[0], nullptr);
  // No frame is stepped: the waiting product is re-parented within UseProduct.
  EXPECT_EQ(extra.GetNode().GetParent(), freed);
}

TEST_F(StackShelfTest, AHopRisesAboveTheSlotAndLandsUprightAtFullScale) {
  shelf_.sequencer.jumpHeight = 1.0f;
  shelf_.sequencer.tweenDuration = 0.4f;
  auto& stacker = shelf_.node.AddComponent<CountingStacker>();
  // Made exactly at slot 0, so its local height starts at 0 and any rise comes from the hop.
  ProductItem& item = MakeProduct(0.5f, {0, 1, 0});
  item.GetNode().SetLocalScale(engine::Vec3(0.5f));
  item.GetNode().SetEulerAngles({0, 45, 0});
  shelf_.container.Pull(item, nullptr);
  float highest = 0.0f;
  for (int i = 0; i < 30; ++i) {
    StepFrame();
    // The peak is sampled frame by frame and may fall between two frames, so the check asks for
    // half of the jump height and not for all of it.
    highest = std::max(highest, LocalOf(item).y);
  }
  EXPECT_GT(highest, 0.5f) << "a hop, not a slide";
  ExpectNear(LocalOf(item), {0, 0, 0}, "landed on the slot");
  ExpectNear(item.GetNode().GetLocalScale(), engine::Vec3(1.0f), "full scale");
  EXPECT_NEAR(std::abs(glm::dot(item.GetNode().GetLocalRotation(), engine::kIdentityRotation)), 1.0f, 1e-4f);
  EXPECT_FALSE(item.isStacked) << "a shelf never marks its products";
  EXPECT_EQ(stacker.calls, 1);
}

}  // namespace
}  // namespace isles::stacktest
