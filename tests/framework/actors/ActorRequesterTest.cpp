// Customer spawning: life cycles listing themselves with their requester, and the spawn loop's limits.
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/Resources.h"
#include "framework/actors/ActorLifeCycleBase.h"
#include "framework/actors/ActorRequesterBase.h"
#include "framework/construction/ShopBase.h"
#include "tests/framework/actors/ActorTestScene.h"

namespace actortest {
namespace {

// A behaviour that wants customers while `wants` is set and keeps those it is given.
class Customers final : public isles::ActorLifeCycle {
 public:
  bool wants = true;
  std::vector<engine::Ref<isles::ActorBase>> begun;
  bool IsRequesting() override { return wants; }
  // Nothing is ever taken out of the list, so its size counts the customers handed to this cycle.
  void Begin(isles::ActorBase& _customer) override { begun.emplace_back(&_customer); }
};

// The constructor hangs the spawn node below the requester, so `requester` must stay declared
// before `spawn`: members are initialised in declaration order.
class ActorRequesterTest : public ActorScene {
 protected:
  ActorRequesterTest()
      : requester(CreateNode("Door", &shop).AddComponent<isles::ActorRequester>()),
        spawn(CreateNode("Street", &requester.GetNode())) {
    requester.spawnTransform = &spawn;
    requester.actorPrefab = engine::Resources::Load<engine::Template>("templates/actors/Employee").Get();
  }

  Customers& AddCycle(SceneNode& parent) { return CreateNode("Cycle", &parent).AddComponent<Customers>(); }

  isles::ActorRequester& requester;
  SceneNode& spawn;
};

// No frame is stepped here, so listing and unlisting have to happen at the moment of the change.
// The wing in between shows that the search climbs past a parent without a requester.
TEST_F(ActorRequesterTest, ALifeCycleListsItselfWithTheNearestRequesterWhileItIsEnabled) {
  SceneNode& wing = CreateNode("Wing", &requester.GetNode());
  Customers& cycle = AddCycle(wing);
  EXPECT_EQ(cycle.requester.Get(), &requester);
  EXPECT_EQ(cycle.ownerShop.Get(), shop.GetComponent<isles::ShopBase>());
  ASSERT_EQ(requester.actorLifeCycles.size(), 1u);

  cycle.SetEnabled(false);
  EXPECT_TRUE(requester.actorLifeCycles.empty());

  cycle.SetEnabled(true);
  // Switching the node off and on must unlist and list the cycle once each; a missed removal would
  // leave two entries.
  cycle.GetNode().SetActive(false);
  cycle.GetNode().SetActive(true);
  EXPECT_EQ(requester.actorLifeCycles.size(), 1u);
}

TEST_F(ActorRequesterTest, ALifeCycleWithNoRequesterAboveItRegistersNowhere) {
  // The requester sits below the shop, beside this cycle, and the search only goes upwards.
  Customers& stray = AddCycle(shop);

  EXPECT_FALSE(stray.requester);
  EXPECT_TRUE(requester.actorLifeCycles.empty());
  stray.SetEnabled(false);  // leaving without a requester is harmless
}

TEST_F(ActorRequesterTest, TheSpawnLoopKeepsTheNumberOfLiveCustomersWithinTheLimit) {
  struct Case {
    int limit;
    int atLeast;
    int atMost;
  };
  // One spawn a frame after start and then one a second: five or six in 5.5 s without a limit.
  const Case cases[] = {{-1, 5, 6}, {0, 0, 0}, {2, 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    // Each case starts from a fresh world and builds its own door, as the fixture's references
    // stay bound to the nodes made before the restart.
    RestartWorld();
    auto& door = CreateNode("Door").AddComponent<isles::ActorRequester>();
    SceneNode& street = CreateNode("Street", &door.GetNode());
    door.spawnTransform = &street;
    door.actorPrefab = engine::Resources::Load<engine::Template>("templates/actors/Employee").Get();
    door.actorLimit = c.limit;
    Customers& cycle = AddCycle(door.GetNode());

    StepSeconds(5.5);

    EXPECT_GE(static_cast<int>(street.GetChildCount()), c.atLeast);
    EXPECT_LE(static_cast<int>(street.GetChildCount()), c.atMost);
    // Customers are spawned as children of the street, so equal counts mean that each one was
    // handed over, and only once.
    EXPECT_EQ(cycle.begun.size(), street.GetChildCount());
  }
}

TEST_F(ActorRequesterTest, OnlyLifeCyclesThatAskAreGivenCustomersAndWithoutOneAskingNobodyIsSpawned) {
  Customers& idle = AddCycle(requester.GetNode());
  idle.wants = false;
  // Long enough for at least two spawns at one a second, so an empty street shows that the loop
  // holds back while nobody asks.
  StepSeconds(2.5);
  EXPECT_EQ(spawn.GetChildCount(), 0u);

  Customers& eager = AddCycle(requester.GetNode());
  StepSeconds(2.5);

  EXPECT_GE(eager.begun.size(), 2u);
  EXPECT_TRUE(idle.begun.empty());
  // The EXPECT above does not stop the test, and front() on an empty vector is undefined, so this
  // assertion has to.
  ASSERT_FALSE(eager.begun.empty());
  EXPECT_EQ(eager.begun.front()->GetNode().GetParent(), &spawn);
}

}  // namespace
}  // namespace actortest
