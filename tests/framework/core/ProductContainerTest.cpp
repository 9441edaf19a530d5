/*
 * Checks the stack of products behind piles, shelves and the carried column: what goes in and out,
 * who may reserve, when there is room and which changes are announced. Products enter at the top
 * through Pull, which does not ask for room; callers who care ask Available or hold a place
 * beforehand. Taking out and reserving work by kind or by index and return null when nothing fits.
 * The sequencer on the same node gives the capacity and lays out the stack after a change, and the
 * test sequencer counts those layouts. Items are held by references that can go empty, so entries
 * of destroyed products remain until a prune.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "framework/core/ProductAllocater.h"
#include "framework/core/ProductContainer.h"
#include "framework/core/ProductContainerBase.h"
#include "framework/core/ProductContainerRig.h"
#include "tests/framework/core/ProductTestScene.h"

namespace {

using coretest::FixedCapacitySequencer;
using coretest::RecordingLabel;
using engine::SceneNode;
using engine::Vec3;
using isles::ProductContainerBase;
using isles::ProductItem;
using Kinds = std::vector<std::string>;

class ProductContainerTest : public coretest::ProductTest {};

class ProductKindTest : public coretest::ProductTest, public ::testing::WithParamInterface<const char*> {};

// The parent stands away from the origin, so the local position of zero shows that the product was
// placed relative to its parent.
TEST_P(ProductKindTest, EveryKindOfTheGameLoadsByNameAndMakesAVisibleProduct) {
  isles::ProductDefinition& kind = Kind(GetParam());
  EXPECT_EQ(kind.GetName(), GetParam());
  SceneNode& parent = CreateNode("Parent");
  parent.SetPosition({5, 0, 0});
  ProductItem* item = kind.Generate(&parent);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->definition, &kind);
  EXPECT_EQ(item->GetNode().GetParent(), &parent);
  EXPECT_EQ(item->GetNode().GetLocalPosition(), Vec3(0));
  std::vector<ProductItem*> items;
  item->GetNode().GetComponents(items);
  // Exactly one item component: Generate must use one that the loaded product already has and not
  // add a second.
  EXPECT_EQ(items.size(), 1u);
  const engine::Bounds box = item->bounds();
  // A lower limit on the height in world units, which a product without a visible shape would not
  // reach.
  EXPECT_GT(box.Max().y - box.Min().y, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Content, ProductKindTest, ::testing::Values("Log", "Plank", "Stone", "Brick", "Money"));

// The plank arrives turned, marked as stacked and reserved, so that the test can see each of these
// being reset. Only the world position is kept: with the container at x = 10, the point (1, 2, 3)
// becomes (-9, 2, 3) locally.
TEST_F(ProductContainerTest, PullPutsTheProductOnTopUnderTheContainerKeepingItsWorldPosition) {
  ProductContainerBase& container = MakeContainer("Shelf");
  container.GetNode().SetPosition({10, 0, 0});
  Fill(container, {"Log"});
  ProductItem& plank = MakeItem("Plank");
  plank.GetNode().SetPosition({1, 2, 3});
  plank.GetNode().SetEulerAngles({0, 90, 0});
  plank.isStacked = true;
  SceneNode& actor = CreateNode("Actor");
  plank.reservedFor = &actor;

  container.Pull(plank, &actor);

  EXPECT_EQ(Names(container), (Kinds{"Log", "Plank"}));
  EXPECT_EQ(plank.GetNode().GetParent(), &container.GetNode());
  EXPECT_NEAR(glm::distance(plank.GetNode().GetPosition(), Vec3(1, 2, 3)), 0.0f, 1e-4f);
  // The dot product of two unit quaternions is 1 when they are the same rotation, so the 90 degree
  // turn is gone.
  EXPECT_NEAR(glm::dot(plank.GetNode().GetLocalRotation(), engine::kIdentityRotation), 1.0f, 1e-5f);
  EXPECT_FALSE(plank.isStacked);
  EXPECT_FALSE(plank.reservedFor);
  // One layout for the log from Fill and one for the plank.
  EXPECT_EQ(SequencerOf(container).reorders, 2);
}

TEST_F(ProductContainerTest, TheLabelIsToldTheFirstKindOfTheAllocatorAboveAndEveryCount) {
  SceneNode& point = CreateNode("Point");
  // The point stays inactive while it is put together, so the creation code of the container runs
  // only at the activation below, with the definitions and the label in place.
  point.SetActive(false);
  point.AddComponent<isles::ProductAllocater>().definitions = {&Kind("Plank"), &Kind("Log")};
  SceneNode& pile = CreateNode("Pile", &point);
  pile.AddComponent<FixedCapacitySequencer>().capacity = 8;
  auto& label = CreateNode("Label", &pile).AddComponent<RecordingLabel>();
  auto& container = pile.AddComponent<ProductContainerBase>();
  point.SetActive(true);

  ASSERT_EQ(container.productCapacityCanvas, &label);
  ASSERT_EQ(label.kinds.size(), 1u);
  EXPECT_EQ(label.kinds[0], &Kind("Plank"));
  Fill(container, {"Log", "Log", "Log", "Log", "Log", "Log", "Log", "Log", "Log"});
  container.UseProduct(0, nullptr);

  // One text at creation, nine for the pulls and one for the take-out make 11. Index 0 is
  // therefore the empty pile, index 9 the state after the ninth pull, and the last one shows 8
  // again.
  ASSERT_EQ(label.texts.size(), 11u);
  EXPECT_EQ(label.texts.front().products, 0);
  EXPECT_EQ(label.texts[9].products, 9);  // pulling past the capacity still shows, as 9/8
  EXPECT_EQ(label.texts[9].capacity, 8);
  EXPECT_EQ(label.texts.back().products, 8);
}

// One row: the capacity, where -1 means unlimited, the products already held, and whether one more
// fits.
struct CapacityCase {
  int capacity;
  int held;
  bool available;
};

class AvailabilityTest : public coretest::ProductTest, public ::testing::WithParamInterface<CapacityCase> {};

TEST_P(AvailabilityTest, ThereIsRoomBelowTheCapacityAndAlwaysWhenItIsUnlimited) {
  ProductContainerBase& container = MakeContainer("Pile", GetParam().capacity);
  Fill(container, Kinds(GetParam().held, "Stone"));
  EXPECT_EQ(container.Available(), GetParam().available);
}

// Zero is a real capacity with no room, unlike -1. The row with 5 held of 3 can arise because Pull
// does not stop at the limit, and it must read as full and not as a negative amount of room.
INSTANTIATE_TEST_SUITE_P(Table, AvailabilityTest,
                         ::testing::Values(CapacityCase{-1, 0, true}, CapacityCase{-1, 40, true},
                                           CapacityCase{0, 0, false}, CapacityCase{3, 2, true},
                                           CapacityCase{3, 3, false}, CapacityCase{3, 5, false}));

// Follows a pile of 4 through the three ways a held place can end. The sum of stacked and held
// products decides on room, while productCount tells only of the stacked ones.
TEST_F(ProductContainerTest, ProductsOnTheirWayHoldPlacesUntilTheyArriveAreDestroyedOrAreLetGo) {
  ProductContainerBase& container = MakeContainer("Pile", 4);
  Fill(container, {"Log"});
  ProductItem& arriving = MakeItem("Log");
  ProductItem& lost = MakeItem("Log");
  ProductItem& redirected = MakeItem("Log");
  ProductItem& extra = MakeItem("Log");
  EXPECT_TRUE(container.HoldPlace(arriving));
  EXPECT_TRUE(container.HoldPlace(lost));
  EXPECT_TRUE(container.HoldPlace(redirected));
  EXPECT_FALSE(container.Available());
  EXPECT_FALSE(container.HoldPlace(extra)) << "1 stacked and 3 on the way fill 4";
  EXPECT_EQ(container.productCount(), 1) << "held places are not products";

  // The product changes from held to stacked, so the sum stays 2 + 2 = 4 and the pile is still
  // full. Counting it twice would give 5.
  container.Pull(arriving, nullptr);
  EXPECT_EQ(container.heldPlaces(), 2) << "an arrival takes the place it held, not a second one";
  EXPECT_FALSE(container.Available());

  // No one releases this place: the destroyed product must drop out of the count by itself. After
  // the release below, 2 of 4 places are taken and there is room again.
  World().DestroyImmediate(lost.GetNode());
  EXPECT_EQ(container.heldPlaces(), 1);
  container.ReleasePlace(redirected);
  EXPECT_EQ(container.heldPlaces(), 0);
  EXPECT_TRUE(container.Available());
}

TEST_F(ProductContainerTest, AnUnlimitedContainerAlwaysHoldsAPlace) {
  ProductContainerBase& container = MakeContainer("Pile", -1);
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(container.HoldPlace(MakeItem("Stone")));
  EXPECT_TRUE(container.Available());
}

// Without a sequencer there is no capacity to read, and that counts as no room. Pull still adds
// the product, as it doesn't check for room.
TEST_F(ProductContainerTest, AContainerWithoutASequencerHoldsNothingMore) {
  auto& container = CreateNode("Bare").AddComponent<ProductContainerBase>();
  EXPECT_EQ(container.sequencer(), nullptr);
  EXPECT_FALSE(container.Available());
  container.Pull(MakeItem("Log"), nullptr);  // no layout to run, and no crash
  EXPECT_EQ(container.productCount(), 1);
}

TEST_F(ProductContainerTest, HasProductIgnoresReservedItemsButTakingAKindDoesNot) {
  ProductContainerBase& container = MakeContainer("Pile");
  Fill(container, {"Log", "Plank", "Log"});
  ProductItem* top = container.products[2].Get();
  SceneNode& actor = CreateNode("Actor");

  // Reserving leaves the plank in the stack but hides it from HasProduct and from further
  // reservations by kind.
  ASSERT_EQ(container.ReserveProduct(&Kind("Plank"), &actor), container.products[1].Get());
  EXPECT_FALSE(container.HasProduct(&Kind("Plank")));
  EXPECT_TRUE(container.HasProduct(&Kind("Log")));
  EXPECT_EQ(container.ReserveProduct(&Kind("Plank"), &actor), nullptr);  // none free any more
  EXPECT_EQ(container.ReserveProduct(&Kind("Log"), &actor), top);        // the topmost free one

  // The topmost log is taken although an actor has reserved it. Callers who must respect
  // reservations have to check before they take.
  ProductItem* taken = container.UseProduct(&Kind("Log"), nullptr);
  EXPECT_EQ(taken, top);
  EXPECT_FALSE(taken->reservedFor);  // a take-out ends the reservation
  EXPECT_EQ(Names(container), (Kinds{"Log", "Plank"}));
  EXPECT_NE(container.UseProduct(&Kind("Plank"), nullptr), nullptr);
}

TEST_F(ProductContainerTest, ReservingByIndexTakesTheEntryWhetherReservedOrNot) {
  ProductContainerBase& container = MakeContainer("Pile");
  Fill(container, {"Log", "Stone"});
  SceneNode& first = CreateNode("First");
  SceneNode& second = CreateNode("Second");
  ASSERT_NE(container.ReserveProduct(1, &first), nullptr);
  // The second actor replaces the first without any refusal. The result can be dereferenced here
  // because index 1 exists; 2 and -1 lie outside the stack of two and give null.
  EXPECT_EQ(container.ReserveProduct(1, &second)->reservedFor, &second);
  EXPECT_EQ(container.ReserveProduct(2, &second), nullptr);
  EXPECT_EQ(container.ReserveProduct(-1, &second), nullptr);
}

// The brick has to stay where it is seen: with the container at x = 4, its local (0, 1, 0) is (4,
// 1, 0) in the world, and that must hold after it loses its parent.
TEST_F(ProductContainerTest, TakingOutDetachesTheItemToTheSceneRootWhereItWas) {
  ProductContainerBase& container = MakeContainer("Pile");
  container.GetNode().SetPosition({4, 0, 0});
  Fill(container, {"Log", "Brick"});
  ProductItem& brick = *container.products[1];
  brick.GetNode().SetLocalPosition({0, 1, 0});
  // Filling has already caused layouts, so the take-out is measured against this count.
  const int reordersBefore = SequencerOf(container).reorders;

  ProductItem* taken = container.UseProduct(container.productCount() - 1, nullptr);

  ASSERT_EQ(taken, &brick);
  EXPECT_EQ(brick.GetNode().GetParent(), nullptr);
  EXPECT_NEAR(glm::distance(brick.GetNode().GetPosition(), Vec3(4, 1, 0)), 0.0f, 1e-4f);
  EXPECT_EQ(Names(container), (Kinds{"Log"}));
  EXPECT_EQ(SequencerOf(container).reorders, reordersBefore + 1);
}

TEST_F(ProductContainerTest, TakingAnAbsentKindOrAnIndexOutOfRangeYieldsNothingAndChangesNothing) {
  ProductContainerBase& container = MakeContainer("Pile");
  Fill(container, {"Log", "Log"});
  const int reordersBefore = SequencerOf(container).reorders;
  EXPECT_EQ(container.UseProduct(&Kind("Stone"), nullptr), nullptr);
  // With two products, 2 is the first index past the end. A failed take must also not run the
  // layout, which the unchanged counter shows.
  EXPECT_EQ(container.UseProduct(2, nullptr), nullptr);
  EXPECT_EQ(container.UseProduct(-1, nullptr), nullptr);
  EXPECT_EQ(Names(container), (Kinds{"Log", "Log"}));
  EXPECT_EQ(SequencerOf(container).reorders, reordersBefore);
}

TEST_F(ProductContainerTest, ProductsDestroyedElsewhereCountUntilTheNextPrune) {
  ProductContainerBase& container = MakeContainer("Pile");
  Fill(container, {"Log", "Plank", "Log"});
  // Destroy takes effect later, so a frame has to pass before the container's reference goes
  // empty.
  World().Destroy(container.products[1]->GetNode());
  StepFrame();

  // productCount reports the raw length with the empty entry included, so code that needs the live
  // number has to prune first, as HasProduct does.
  EXPECT_EQ(container.productCount(), 3);
  EXPECT_FALSE(container.HasProduct(&Kind("Plank")));  // prunes
  EXPECT_EQ(container.productCount(), 2);
}

// The old entry is removed before the item is added again, so the stack keeps two entries and the
// item is not listed twice.
TEST_F(ProductContainerTest, PullingAnItemTheContainerAlreadyHoldsMovesItToTheTop) {
  ProductContainerBase& container = MakeContainer("Pile");
  Fill(container, {"Log", "Plank"});
  container.Pull(*container.products[0], nullptr);
  EXPECT_EQ(Names(container), (Kinds{"Plank", "Log"}));
}

// Followers of the stack (the HUD's counter) hear of every change and of nothing else.
struct Around {
  // An item outside the container, ready for the pull case. The struct holds only references, so
  // it is good only while the test's world and container live.
  ProductItem& freshLog;
  isles::ProductDefinition& log;
  isles::ProductDefinition& plank;
  isles::ProductDefinition& brick;
  engine::World& world;
  ProductContainerBase& container;
  FixedCapacitySequencer& sequencer;
};

// One row. The action is a plain function pointer, so its lambda can't capture anything and gets
// what it needs through Around. The name becomes part of the test name, where only letters, digits
// and underscores are allowed.
struct StackChange {
  const char* what;
  void (*act)(const Around&);
  int announcements;
};

class StackChangedTest : public coretest::ProductTest, public ::testing::WithParamInterface<StackChange> {
 protected:
  template <class T>
  void Check(const char* name) {
    ProductContainerBase& container = MakeContainer<T>(name);
    // The stack is filled before the subscription, so these three pulls are not counted.
    Fill(container, {"Log", "Plank", "Log"});
    int heard = 0;
    container.StackChanged.Subscribe([&heard] { ++heard; });
    GetParam().act(
        {MakeItem("Log"), Kind("Log"), Kind("Plank"), Kind("Brick"), World(), container, SequencerOf(container)});
    EXPECT_EQ(heard, GetParam().announcements) << name;
  }
};

// The same operation runs on three container classes, because a class that overrides an operation
// could drop the announcement or make it twice.
TEST_P(StackChangedTest, EveryChangeOfTheStackIsAnnouncedOnceAndQuestionsAreNot) {
  Check<ProductContainerBase>("Base");
  Check<isles::ProductContainer>("Main");
  Check<isles::ProductContainerRig>("Rig");
}

// The actions start from log, plank, log, so index 2 is the top and 3 lies just past it. Failed
// takes announce nothing, and emptying the stack counts once and not per product. A new capacity
// is announced although the products stay the same, since a counter that shows it has to be
// redrawn.
INSTANTIATE_TEST_SUITE_P(
    Operations, StackChangedTest,
    ::testing::Values(
        StackChange{"pull", [](const Around& a) { a.container.Pull(a.freshLog, nullptr); }, 1},
        StackChange{"take_a_kind", [](const Around& a) { a.container.UseProduct(&a.plank, nullptr); }, 1},
        StackChange{"take_the_top", [](const Around& a) { a.container.UseProduct(2, nullptr); }, 1},
        StackChange{"take_an_absent_kind", [](const Around& a) { a.container.UseProduct(&a.brick, nullptr); }, 0},
        StackChange{"take_beyond_the_top", [](const Around& a) { a.container.UseProduct(3, nullptr); }, 0},
        StackChange{"empty", [](const Around& a) { a.container.DestroyAllProducts(); }, 1},
        StackChange{"ask",
                    [](const Around& a) {
                      // Nothing has been destroyed, so this question has nothing to prune and must
                      // stay silent.
                      a.container.HasProduct(&a.log);
                      a.container.ReserveProduct(&a.log, nullptr);
                      a.container.Available();
                    },
                    0},
        StackChange{"prune_one_destroyed_elsewhere",
                    [](const Around& a) {
                      a.world.DestroyImmediate(a.container.products[1]->GetNode());
                      // The first question removes the empty entry and announces that. The second
                      // finds nothing left to remove, so the total stays at one.
                      a.container.HasProduct(&a.log);
                      a.container.HasProduct(&a.log);
                    },
                    1},
        StackChange{"set_the_capacity", [](const Around& a) { a.sequencer.SetCapacity(12); }, 1}),
    [](const ::testing::TestParamInfo<StackChange>& info) { return std::string(info.param.what); });

TEST_F(ProductContainerTest, EmptyingTheRigAtOnceIsAnnouncedThoughItNeitherReordersNorSaves) {
  auto& rig = MakeContainer<isles::ProductContainerRig>("Rig");
  Fill(rig, {"Log", "Log"});
  int heard = 0;
  rig.StackChanged.Subscribe([&heard] { ++heard; });
  rig.DestroyAllProductsImmediate();
  // One announcement for the whole emptying, though two products were in the rig.
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(rig.productCount(), 0);
}

}  // namespace
