/*
 * Checks how stack sequencers decide the capacity of their container and how that capacity governs
 * whether the container is available. A parameterised test runs the same steps on each listed
 * variant: construct, compare the sequencer's capacity with the container's, then set a new one
 * and count the announcements. The remaining tests pull products and ask for availability,
 * covering zero, full, lowered and unlimited capacity.
 */
#include <functional>
#include <string>

#include "framework/core/CarryBackProductSequencer.h"
#include "framework/core/CarryProductSequencer.h"
#include "framework/core/PlayerCarryProductSequencer.h"
#include "framework/core/ProductNodeSequencer.h"
#include "framework/core/ShelfSequencer.h"
#include "framework/core/SimpleProductContainerSequencer.h"
#include "tests/framework/core/StackFixture.h"

namespace isles::stacktest {
namespace {

// One variant under test. Where afterSetTo12 equals constructed, the variant ignores SetCapacity,
// and the test then also expects no announcement.
struct CapacityCase {
  std::string name;
  std::function<ProductContainerSequencerBase&(engine::SceneNode&)> add;
  int constructed;
  int afterSetTo12;
};

// Returns the base type so that each instantiation has the signature CapacityCase::add needs.
template <class S>
ProductContainerSequencerBase& Add(engine::SceneNode& node) {
  return node.AddComponent<S>();
}

// A shelf's capacity is the number of its nodes, so four slots give 4 and SetCapacity(12) cannot
// change it.
ProductContainerSequencerBase& AddShelfOfFour(engine::SceneNode& node) {
  auto& shelf = node.AddComponent<ShelfSequencer>();
  for (int i = 0; i < 4; ++i) shelf.nodes.emplace_back(&node.GetWorld()->CreateNode("Slot", &node));
  return shelf;
}

class SequencerCapacityTest : public StackFixture, public ::testing::WithParamInterface<CapacityCase> {};

TEST_P(SequencerCapacityTest, EachVariantOwnsTheCapacityOfItsContainer) {
  const CapacityCase& c = GetParam();
  engine::SceneNode& node = CreateNode("Stock");
  auto& container = node.AddComponent<ProductContainerBase>();
  ProductContainerSequencerBase& sequencer = c.add(node);
  EXPECT_EQ(sequencer.GetCapacity(), c.constructed);
  EXPECT_EQ(container.Capacity(), c.constructed);
  // Subscribing this late keeps anything raised during construction out of the count. Grid going
  // from 30 to 12 must announce once, Shelf staying at 4 not at all.
  int announced = 0;
  container.StackChanged.Subscribe([&announced] { ++announced; });
  sequencer.SetCapacity(12);
  EXPECT_EQ(sequencer.GetCapacity(), c.afterSetTo12);
  // A display of "count/capacity" must hear of a new capacity; a sequencer that cannot be set has none to
  // tell.
  EXPECT_EQ(announced, c.afterSetTo12 != c.constructed ? 1 : 0);
}

// The last argument turns each case's name into part of the test name, so names must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Variants, SequencerCapacityTest,
                         ::testing::Values(CapacityCase{"Base", &Add<ProductContainerSequencerBase>, 0, 0},
                                           CapacityCase{"Simple", &Add<SimpleProductContainerSequencer>, 5, 12},
                                           CapacityCase{"Carry", &Add<CarryProductSequencer>, 5, 12},
                                           CapacityCase{"PlayerCarry", &Add<PlayerCarryProductSequencer>, 5, 12},
                                           CapacityCase{"Shelf", &AddShelfOfFour, 4, 4},
                                           CapacityCase{"Grid", &Add<ProductNodeSequencer>, 30, 12},
                                           CapacityCase{"CarryBack", &Add<CarryBackProductSequencer>, 5, 12}),
                         [](const ::testing::TestParamInfo<CapacityCase>& info) { return info.param.name; });

class SequencerAvailabilityTest : public StackFixture {};

// The base capacity is 0, so even the empty container counts as full. Pull still accepts a
// product, which makes checking Available() first the caller's job.
TEST_F(SequencerAvailabilityTest, AContainerWithOnlyTheBaseSequencerIsNeverAvailable) {
  auto stack = MakeStack<ProductContainerSequencerBase>("Bare");
  EXPECT_FALSE(stack.container.Available());
  PullNew(stack);
  EXPECT_EQ(stack.container.productCount(), 1) << "pulling does not check the capacity";
  EXPECT_FALSE(stack.container.Available());
}

TEST_F(SequencerAvailabilityTest, AFullShelfOffersNoRoomForAFifthProduct) {
  engine::SceneNode& node = CreateNode("Shelf");
  auto& container = node.AddComponent<ProductContainerBase>();
  AddShelfOfFour(node);
  // Availability is asked before each pull, at counts 0 to 3, and refused at 4. No frame is
  // stepped, so a product takes up room from the moment it is pulled.
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(container.Available()) << "product " << i;
    container.Pull(MakeProduct(), nullptr);
  }
  EXPECT_FALSE(container.Available());
}

TEST_F(SequencerAvailabilityTest, ALoweredCapacityCountsFromTheNextCheckAndKeepsTheProductsBeyondIt) {
  auto stack = MakeStack<ProductNodeSequencer>("Pile");
  for (int i = 0; i < 6; ++i) PullNew(stack);
  stack.sequencer.SetCapacity(4);
  EXPECT_FALSE(stack.container.Available());
  EXPECT_EQ(stack.container.productCount(), 6);
  // Six products are held, so a plain comparison with -1 would call the pile full; the negative
  // value has to be handled as a case of its own.
  stack.sequencer.SetCapacity(-1);
  EXPECT_TRUE(stack.container.Available()) << "-1 is unlimited";
}

}  // namespace
}  // namespace isles::stacktest
