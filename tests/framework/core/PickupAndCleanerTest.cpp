/*
 * Checks how loose products join the player's stack and how the cleaner areas empty it. Some tests
 * move a body and step the physics, so that the trigger events arise as in play; the others call
 * OnTriggerEnter or OnTriggerExit directly with the visitor's collider, which leaves out timing
 * and overlap. In both cases the collider leads to the visitor's node, where the tag and the
 * container decide the outcome. The relaunch test also goes through the preference store, which
 * outlives the world while the nodes do not.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/RectTransform.h"
#include "framework/construction/BuildingBase.h"
#include "framework/construction/Shop.h"
#include "framework/core/Lazy.h"
#include "framework/core/PickableObject.h"
#include "framework/core/PlayerCarryProductSequencer.h"
#include "framework/core/PlayerProductContainerCleaner.h"
#include "framework/core/PlayerProductStackerCleaner.h"
#include "framework/core/ProductContainer.h"
#include "framework/core/ProductContainerRig.h"
#include "framework/core/SimpleProductContainerSequencer.h"
#include "framework/core/WallsProductStackerCleaner.h"
#include "game/player/Player.h"
#include "tests/framework/core/ProductTestScene.h"

namespace {

using engine::Ref;
using engine::SceneNode;
using engine::Vec3;
using isles::PickableObject;
using isles::ProductContainer;

// Builds the two sides of a pick-up, a tagged player with a stack and a loose product with a
// trigger. Each call makes new nodes, so one test can hold several players with different
// capacities.
class PickupAndCleanerTest : public coretest::ProductTest {
 protected:
  // The player: tag "Player", a kinematic body with a small sphere, and a carried stack of `capacity` laid
  // out by `Sequencer` in a container of class `Container`.
  template <typename Sequencer = isles::SimpleProductContainerSequencer, typename Container = ProductContainer>
  ProductContainer& MakePlayer(int capacity, const Vec3& at) {
    SceneNode& node = CreateNode("Player");
    node.SetTag("Player");
    node.SetPosition(at);
    node.AddComponent<engine::PhysicsBody>().SetKinematic(true);
    node.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
    // Any class passed as `Sequencer` must have this field, spelled this way. The sequencer goes
    // on before the container, so it is already on the node when the container is created.
    node.AddComponent<Sequencer>().capactiy = capacity;
    return node.AddComponent<Container>();
  }
  PickableObject& MakePickup(const Vec3& at) {
    isles::ProductItem& item = MakeItem("Log");
    SceneNode& node = item.GetNode();
    node.SetPosition(at);
    node.AddComponent<engine::BoxCollider>().SetTrigger(true);
    auto& pickup = node.AddComponent<PickableObject>();
    // The item is made as a log and turned into a plank here, so a test can see that Init sets the
    // definition of the item already on the node.
    pickup.Init(&Kind("Plank"));
    return pickup;
  }
  // Stands in for what the physics would pass to a trigger callback. The container's node must
  // have a collider, as the result is dereferenced unchecked; nodes from MakePlayer have their
  // sphere.
  engine::Collider& ColliderOf(ProductContainer& container) {
    return *container.GetNode().GetComponent<engine::Collider>();
  }
};

TEST_F(PickupAndCleanerTest, APickupJoinsTheStackOfThePlayerWhoWalksInAndStopsBeingAPickup) {
  ProductContainer& carried = MakePlayer(5, {0, 0, -5});
  PickableObject& pickup = MakePickup({0, 0, 0});
  isles::ProductItem* item = pickup.productItem.Get();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->definition, &Kind("Plank"));
  // A control step: with the player five units off, nothing may be collected yet.
  StepPhysicsSteps(2);
  EXPECT_EQ(carried.productCount(), 0);

  carried.GetNode().SetPosition({0, 0, 0});
  StepPhysicsSteps(2);

  ASSERT_EQ(carried.productCount(), 1);
  // The very item that lay on the ground is stacked, not a copy, so the pick-up behaviour and the
  // trigger have to come off its node. Otherwise a carried product could still be collected.
  EXPECT_EQ(carried.products[0].Get(), item);
  EXPECT_EQ(item->GetNode().GetComponent<PickableObject>(), nullptr);
  EXPECT_EQ(item->GetNode().GetComponent<engine::BoxCollider>(), nullptr);
  EXPECT_EQ(item->GetNode().GetParent(), &carried.GetNode());
}

// The player's own stack is a carried column in a rig, not a row: the pick-up must take it too, and an
// unlimited stack always has room.
TEST_F(PickupAndCleanerTest, APickupJoinsThePlayersCarriedColumnAndAnyStackWithRoom) {
  ProductContainer& column =
      MakePlayer<isles::PlayerCarryProductSequencer, isles::ProductContainerRig>(8, {0, 0, 0});
  Fill(column, {"Log", "Log"});
  PickableObject& first = MakePickup({0, 0, 0});
  first.OnTriggerEnter(ColliderOf(column));
  EXPECT_EQ(column.productCount(), 3);

  // A capacity of -1 means no limit: six logs are held and the seventh still goes in. The column
  // above goes from 2 to 3 of 8, and the one below is full at 1 of 1.
  ProductContainer& unlimited = MakePlayer(-1, {0, 0, 0});
  Fill(unlimited, {"Log", "Log", "Log", "Log", "Log", "Log"});
  PickableObject& second = MakePickup({0, 0, 0});
  second.OnTriggerEnter(ColliderOf(unlimited));
  EXPECT_EQ(unlimited.productCount(), 7);

  ProductContainer& fullColumn =
      MakePlayer<isles::PlayerCarryProductSequencer, isles::ProductContainerRig>(1, {0, 0, 0});
  Fill(fullColumn, {"Stone"});
  PickableObject& third = MakePickup({0, 0, 0});
  third.OnTriggerEnter(ColliderOf(fullColumn));
  EXPECT_EQ(fullColumn.productCount(), 1);
}

// A loose product placed by content is a node with its item and the pick-up, nothing calls Init.
TEST_F(PickupAndCleanerTest, APickupPlacedWithoutInitTakesTheItemOnItsNode) {
  ProductContainer& carried = MakePlayer(5, {0, 0, 0});
  isles::ProductItem& item = MakeItem("Log");
  auto& pickup = item.GetNode().AddComponent<PickableObject>();
  // The item is already known right after the component is added, before any frame or trigger
  // call.
  EXPECT_EQ(pickup.productItem.Get(), &item);
  pickup.OnTriggerEnter(ColliderOf(carried));
  ASSERT_EQ(carried.productCount(), 1);
  EXPECT_EQ(carried.products[0].Get(), &item);
}

TEST_F(PickupAndCleanerTest, APickupStaysWhenTheStackIsFullOrTheVisitorIsNotThePlayer) {
  ProductContainer& full = MakePlayer(1, {0, 0, 0});
  Fill(full, {"Stone"});
  PickableObject& pickup = MakePickup({0, 0, 0});
  pickup.OnTriggerEnter(ColliderOf(full));
  EXPECT_EQ(full.productCount(), 1);

  ProductContainer& stranger = MakePlayer(5, {0, 0, 0});
  // The tag is the only thing taken away: this visitor has room for five and the same components
  // as a player.
  stranger.GetNode().SetTag("Untagged");
  pickup.OnTriggerEnter(ColliderOf(stranger));
  EXPECT_EQ(stranger.productCount(), 0);
  // A frame passes first, so that a removal ordered by either call would have had time to take
  // effect before the check.
  StepFrame();
  EXPECT_NE(pickup.GetNode().GetComponent<PickableObject>(), nullptr);
}

// A loose product placed by content, under a building named Landing: after a relaunch it lies there again
// only if it was not taken, or if it does not keep its state at all.
TEST_F(PickupAndCleanerTest, APermanentPickupOnceTakenIsGoneAfterARelaunch) {
  // One row: whether the pick-up keeps its state, whether the player takes it in the first run,
  // and whether it must lie there in the second.
  struct Case {
    const char* name;
    bool permanent;
    bool taken;
    bool thereAfterRelaunch;
  };
  const Case cases[] = {
      {"permanent, taken", true, true, false},
      {"permanent, left lying", true, false, true},
      {"not permanent, taken", false, true, true},
  };
  // The key joins the building's name, the node's name and a suffix, so it holds only while
  // placeLog uses exactly these two names. Renaming either node would lose the saved state.
  const std::string key = "Landing_LooseLog1_pickedUp";
  // Runs twice per case, before and after the relaunch, as a scene that is loaded again would
  // place the same log. The flag is set after the component is added, so it is in place by the
  // first frame.
  auto placeLog = [this](bool permanent) -> PickableObject& {
    SceneNode& landing = CreateNode("Landing");
    landing.AddComponent<isles::BuildingBase>();
    isles::ProductItem& item = MakeItem("Log", &landing);
    item.GetNode().SetName("LooseLog1");
    item.GetNode().AddComponent<engine::BoxCollider>().SetTrigger(true);
    auto& pickup = item.GetNode().AddComponent<PickableObject>();
    pickup.isPermanent = permanent;
    return pickup;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The store is emptied before the new world starts, so that a key from the previous case can't
    // hide this case's log.
    Prefs().DeleteAll();
    RestartWorld();
    PickableObject& pickup = placeLog(c.permanent);
    // The player stands ten units away, so the log is taken only by the explicit call below and
    // not by an overlap during the frame.
    ProductContainer& carried = MakePlayer(5, {0, 0, 10});
    StepFrame();
    if (c.taken) pickup.OnTriggerEnter(ColliderOf(carried));
    ASSERT_EQ(carried.productCount(), c.taken ? 1 : 0);
    EXPECT_EQ(Prefs().GetInt(key, 0), c.permanent && c.taken ? 1 : 0);

    RestartWorld();
    SceneNode& log = placeLog(c.permanent).GetNode();
    // A Ref and not a plain pointer, because the node may be destroyed during the coming frame.
    // The Ref then turns false, where a pointer would dangle.
    Ref<SceneNode> logRef = &log;
    StepFrame();
    EXPECT_EQ(static_cast<bool>(logRef), c.thereAfterRelaunch);
  }
}

TEST_F(PickupAndCleanerTest, APickupSpinsByAFixedStepPerFrame) {
  PickableObject& pickup = MakePickup({0, 0, 0});
  pickup.rotateSpeed = {0, 10, 0};
  // Nine frames at 10 degrees each give 90. The speed is a step per frame and is not scaled by the
  // frame's duration.
  StepFrames(9);
  EXPECT_NEAR(pickup.GetNode().GetLocalEulerAngles().y, 90.0f, 0.01f);
}

TEST_F(PickupAndCleanerTest, TheContainerCleanerEmptiesTheStackOfThePlayerWhoLeaves) {
  ProductContainer& carried = MakePlayer(5, {0, 0, 0});
  Fill(carried, {"Log", "Log"});
  SceneNode& area = CreateNode("Area");
  area.AddComponent<engine::BoxCollider>().SetTrigger(true);
  area.GetComponent<engine::BoxCollider>()->SetSize({4, 4, 4});
  area.AddComponent<isles::PlayerProductContainerCleaner>();
  // The player has to be registered as inside first, since an exit is reported only for a body
  // that had entered. The box is 4 wide and reaches 2 from its centre, so x = 10 is well outside.
  StepPhysicsSteps(2);
  EXPECT_EQ(carried.productCount(), 2);

  carried.GetNode().SetPosition({10, 0, 0});
  StepPhysicsSteps(2);
  EXPECT_EQ(carried.productCount(), 0);
}

// Tells apart the player who leaves and the player in the registry. The tag of the leaving body
// decides whether anything happens, but the stack that is emptied is that of Lazy::player.
TEST_F(PickupAndCleanerTest, TheStackerCleanerEmptiesTheRegisteredPlayersStackWhoeverLeaves) {
  ProductContainer& carried = MakePlayer(5, {0, 0, 0});
  Fill(carried, {"Log"});
  auto& cleaner = CreateNode("Area").AddComponent<isles::PlayerProductStackerCleaner>();
  cleaner.OnTriggerExit(ColliderOf(carried));  // no registered player yet: nothing happens
  EXPECT_EQ(carried.productCount(), 1);

  isles::Lazy::player = &carried.GetNode().AddComponent<isles::Player>();
  ProductContainer& stranger = MakePlayer(5, {5, 0, 0});
  stranger.GetNode().SetTag("Untagged");
  cleaner.OnTriggerExit(ColliderOf(stranger));
  EXPECT_EQ(carried.productCount(), 1);

  // This visitor has the tag but is not the registered player: its exit empties `carried`, and its
  // own plank stays.
  ProductContainer& visitor = MakePlayer(5, {5, 0, 0});
  Fill(visitor, {"Plank"});
  cleaner.OnTriggerExit(ColliderOf(visitor));
  EXPECT_EQ(carried.productCount(), 0);
  EXPECT_EQ(visitor.productCount(), 1);
}

// The node starts without a collider, so the cleaner has to add the box itself and make it a
// trigger.
TEST_F(PickupAndCleanerTest, TheWallsCleanerSizesItsTriggerToTheShopsRectangle) {
  SceneNode& shopNode = CreateNode("Shop");
  shopNode.AddComponent<isles::Shop>();
  shopNode.AddComponent<engine::RectTransform>().SetSizeDelta({6, 4});
  SceneNode& walls = CreateNode("Walls", &shopNode);
  walls.AddComponent<isles::WallsProductStackerCleaner>();
  StepFrame();

  auto* box = walls.GetComponent<engine::BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->IsTrigger());
  EXPECT_EQ(box->GetCenter(), Vec3(0, 1, 0));
  // The rectangle of 6 by 4 grows by 1 in both directions, half a unit on each side, and its
  // second extent becomes the depth: 7 by 5. With height 2 and the centre at 1, the box reaches
  // from the floor at 0 up to 2.
  EXPECT_EQ(box->GetSize(), Vec3(7, 2, 5));
}

// Without a shop above there is no rectangle to measure, so no collider is added to a bare node
// and an existing one keeps its size.
TEST_F(PickupAndCleanerTest, TheWallsCleanerOutsideAShopKeepsItsVolumeAsItIs) {
  SceneNode& walls = CreateNode("Walls");
  walls.AddComponent<isles::WallsProductStackerCleaner>();
  SceneNode& sized = CreateNode("Sized");
  auto& box = sized.AddComponent<engine::BoxCollider>();
  box.SetSize({3, 3, 3});
  sized.AddComponent<isles::WallsProductStackerCleaner>();
  StepFrame();
  EXPECT_EQ(walls.GetComponent<engine::BoxCollider>(), nullptr);
  EXPECT_EQ(box.GetSize(), Vec3(3, 3, 3));
}

}  // namespace
