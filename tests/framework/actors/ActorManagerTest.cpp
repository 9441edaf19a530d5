// The actor manager: its pools, the once-a-second pairing, the employees' fetch-and-deliver life cycle, their
// release, and the crew's level operations.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/Resources.h"
#include "engine/nav/NavigationAgent.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/MethodInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/construction/ShopBase.h"
#include "framework/core/VectorExtensions.h"
#include "tests/framework/actors/ActorTestScene.h"

namespace actortest {
namespace {

// The shared scene: a supply of five logs, a demand for logs with room for five, and a manager
// whose crew deals in Log, Plank and Stone. Tests add employees with Hire, put demands in the pool
// and step the world until the wanted state appears, mostly with a time limit instead of an exact
// frame.
class ActorManagerTest : public ActorScene {
 protected:
  ActorManagerTest()
      : woods(MakePoint("Woods", Vec3(8.0f, 0.0f, 0.0f),
                        {.definitions = {"Log"},
                         .capacity = 10,
                         .contents = {"Log", "Log", "Log", "Log", "Log"},
                         .supply = true})),
        kiln(MakePoint("Kiln", Vec3(-8.0f, 0.0f, 6.0f), {.definitions = {"Log"}, .capacity = 5, .demand = true})),
        crew(MakeManager({"Log", "Plank", "Stone"}, Vec3(-6.0f, 0.0f, -8.0f))) {}

  // An employee already in the crew (placed in the scene), standing at the start of the line.
  isles::Actor& Hire(int capacity = 3, const std::vector<std::string>& contents = {}) {
    // Named and ordered by the crew's size before the new one joins, so the first is Employee0.
    // The manager's own hiring isn't involved; the employee is appended to the crew list directly,
    // and its index there is also its place in line.
    isles::Actor& employee =
        MakeActor("Employee" + std::to_string(crew.actors.size()), crew.actorWaitQueue->GetPosition(), capacity,
                  contents, crew.actorWaitQueue.Get());
    crew.actors.emplace_back(&employee);
    return employee;
  }
  // The manager starts (emptying its pools), then the demands ask for service, as supply demanders do.
  void StartAndRequest(std::initializer_list<isles::ProductAllocater*> demands) {
    // The frame has to come before the requests, or the start would clear them out again. The
    // order of the list becomes the order of the pool, which decides who is served first.
    StepFrame();
    for (isles::ProductAllocater* demand : demands) crew.Request(&demand->GetNode());
  }
  // Steps to the next pairing, which comes within a second.
  void StepToPairing(const isles::ActorBase& employee) {
    // The extra 0.1 s covers the frame steps around the one-second interval. A failed ASSERT here
    // leaves only this helper and not the calling test, so callers that depend on a certain job
    // check it themselves.
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(employee.demandJob); }, 1.1));
  }
  // Place 0 is the wait queue's own position, and each further index is one Forward() step on.
  Vec3 PlaceInLine(int index) const {
    return crew.actorWaitQueue->GetPosition() + static_cast<float>(index) * crew.actorWaitQueue->Forward();
  }
  static float Away(const isles::ActorBase& actor, const Vec3& where) {
    return isles::VectorExtensions::DistanceXZ(actor.GetNode().GetPosition(), where);
  }
  // The pool holds jobs while the tests hold product points, so the two are matched by the node
  // they share. Empty references are skipped before their node is read.
  bool InPool(const isles::ProductAllocater& point) const {
    for (const auto& job : crew.demandJobsPool)
      if (job && &job->GetNode() == &point.GetNode()) return true;
    return false;
  }

  // Initialised in this order, so both points are in the scene before the manager is made.
  isles::ProductAllocater& woods;
  isles::ProductAllocater& kiln;
  isles::ActorManager& crew;
};

// Three things decide whether a supply job is pooled: its product must be one of the crew's, it
// must belong to the same shop, and the manager must have started. The quarry's Stone passes, the
// well's Brick doesn't, and the stall stands under another shop. Accepted jobs keep the order in
// which they were created, and demands aren't collected at the start.
TEST_F(ActorManagerTest, AtStartTheSupplyPoolHoldsTheShopsSupplyJobsThatDealInTheCrewsProducts) {
  isles::ProductAllocater& quarry =
      MakePoint("Quarry", Vec3(0.0f, 0.0f, 8.0f), {.definitions = {"Stone"}, .supply = true});
  MakePoint("Well", Vec3(0.0f, 0.0f, -8.0f), {.definitions = {"Brick"}, .supply = true});
  SceneNode& elsewhere = CreateNode("Market");
  elsewhere.AddComponent<isles::ShopBase>();
  auto& stray = CreateNode("Stall", &elsewhere).AddComponent<isles::ActorSupplyJob>();

  StepFrame();

  ASSERT_EQ(crew.supplyJobsPool.size(), 2u);
  EXPECT_EQ(crew.supplyJobsPool[0].Get(), &SupplyOf(woods));
  EXPECT_EQ(crew.supplyJobsPool[1].Get(), &SupplyOf(quarry));
  EXPECT_EQ(crew.ownerShop.Get(), shop.GetComponent<isles::ShopBase>());
  EXPECT_TRUE(crew.demandJobsPool.empty());
  (void)stray;
}

// Requesting the same node twice leaves one entry, and a node without a demand job is ignored by
// both calls.
TEST_F(ActorManagerTest, RequestPoolsADemandOnceAndRemoveWithdrawsIt) {
  StepFrame();
  SceneNode& bare = CreateNode("Bare", &shop);

  crew.Request(&kiln.GetNode());
  crew.Request(&kiln.GetNode());
  crew.Request(&bare);
  EXPECT_EQ(crew.demandJobsPool.size(), 1u);

  crew.Remove(&bare);
  EXPECT_EQ(crew.demandJobsPool.size(), 1u);
  crew.Remove(&kiln.GetNode());
  EXPECT_TRUE(crew.demandJobsPool.empty());
}

// The demand that is handed out and the one that is dropped can differ. The pool starts as [full,
// kiln]: the first pairing skips the full point and gives out the kiln, but removes the head,
// leaving [kiln]. A second later the other employee gets the kiln too, and only now does it leave
// the pool.
TEST_F(ActorManagerTest, APairingTakesTheFirstAvailableDemandAndAlwaysDropsTheHeadOfThePool) {
  isles::ProductAllocater& full =
      MakePoint("Full", Vec3(-8.0f, 0.0f, -2.0f),
                {.definitions = {"Log"}, .capacity = 1, .contents = {"Log"}, .demand = true});
  isles::Actor& first = Hire();
  isles::Actor& second = Hire();
  StartAndRequest({&full, &kiln});

  StepToPairing(first);

  EXPECT_EQ(first.demandJob.Get(), &DemandOf(kiln));
  EXPECT_FALSE(second.demandJob);
  EXPECT_FALSE(InPool(full));
  EXPECT_TRUE(InPool(kiln));

  StepSeconds(1.0);
  EXPECT_EQ(second.demandJob.Get(), &DemandOf(kiln));
  EXPECT_TRUE(crew.demandJobsPool.empty());
}

// The head is dropped even when no demand could be handed out, so a pool of one full demand is
// emptied by a single pairing.
TEST_F(ActorManagerTest, WithOnlyUnavailableDemandsPooledTheEmployeeIsDispatchedWithNoJobAndGoesBackToTheLine) {
  isles::ProductAllocater& full =
      MakePoint("Full", Vec3(-8.0f, 0.0f, -2.0f),
                {.definitions = {"Log"}, .capacity = 1, .contents = {"Log"}, .demand = true});
  isles::Actor& employee = Hire();
  // Starting away from the line makes the walk back to it something the test can observe.
  employee.GetNode().SetPosition(Vec3(0.0f));
  StartAndRequest({&full});

  // Waits for the pool to empty and not for a job, because no job is ever assigned in this case.
  ASSERT_TRUE(StepUntil([&] { return crew.demandJobsPool.empty(); }, 1.1));

  EXPECT_FALSE(employee.demandJob);
  EXPECT_TRUE(StepUntil([&] { return Away(employee, PlaceInLine(0)) < 0.6f; }, 10.0));
}

// Two demands and two free employees are ready at once, yet the second must wait: still nothing
// 0.9 s after the first pairing, and a job by 1.1 s. The kiln was dropped as the head, so the saw
// is next.
TEST_F(ActorManagerTest, OnlyOneEmployeeIsDispatchedPerSecond) {
  isles::ProductAllocater& saw = MakePoint("Saw", Vec3(-8.0f, 0.0f, 2.0f), {.definitions = {"Log"}, .demand = true});
  isles::Actor& first = Hire();
  isles::Actor& second = Hire();
  StartAndRequest({&kiln, &saw});

  StepToPairing(first);
  StepSeconds(0.9);
  EXPECT_FALSE(second.demandJob);
  StepSeconds(0.2);
  EXPECT_EQ(second.demandJob.Get(), &DemandOf(saw));
}

// Follows one whole trip. With a capacity of 3 the employee takes three of the five logs, leaving
// 2, and hands all three to the kiln. The kiln still has room for two more, but the job ends once
// the employee has nothing left to deliver.
TEST_F(ActorManagerTest, AnEmployeeFetchesOneProductPerVisitUntilFullThenDeliversAndReturnsToItsPlace) {
  isles::Actor& employee = Hire(3);
  StartAndRequest({&kiln});

  // Stops at the first log, while the employee isn't full yet, to check that it is standing at the
  // supply's walk target.
  ASSERT_TRUE(StepUntil([&] { return employee.container->productCount() == 1; }, 15.0));
  EXPECT_LT(Away(employee, SupplyOf(woods).WalkTransform()->GetPosition()), 0.6f);
  ASSERT_TRUE(StepUntil([&] { return Count(*kiln.container, "Log") == 3; }, 30.0));
  EXPECT_EQ(Count(*woods.container, "Log"), 2);

  ASSERT_TRUE(StepUntil([&] { return !employee.demandJob; }, 5.0));
  EXPECT_TRUE(StepUntil([&] { return Away(employee, PlaceInLine(0)) < 0.6f; }, 20.0));
  EXPECT_EQ(employee.container->productCount(), 0);
}

// Both places are taken by Stone, which the kiln doesn't accept, so there would be no room for
// logs. The load must be gone within two frames of the pairing, while the employee is still more
// than 5 units from the woods, so it was destroyed on the spot and not handed over there.
TEST_F(ActorManagerTest, AnEmployeeFullOfProductsTheNewDemandDoesNotTakeDestroysThemBeforeFetching) {
  isles::Actor& employee = Hire(2, {"Stone", "Stone"});
  StartAndRequest({&kiln});
  StepToPairing(employee);
  StepFrames(2);

  EXPECT_EQ(employee.container->productCount(), 0);
  EXPECT_GT(Away(employee, SupplyOf(woods).WalkTransform()->GetPosition()), 5.0f);
  EXPECT_TRUE(StepUntil([&] { return Count(*employee.container, "Log") > 0; }, 15.0));
}

// Two logs don't fill a capacity of 3, but carrying something the demand accepts is enough to skip
// the fetch. The untouched five logs in the woods prove that no detour was made.
TEST_F(ActorManagerTest, AnEmployeeAlreadyCarryingWhatTheDemandTakesGoesStraightToIt) {
  isles::Actor& employee = Hire(3, {"Log", "Log"});
  StartAndRequest({&kiln});

  ASSERT_TRUE(StepUntil([&] { return Count(*kiln.container, "Log") == 2; }, 20.0));
  EXPECT_EQ(Count(*woods.container, "Log"), 5);
  EXPECT_EQ(employee.container->productCount(), 0);
}

// The only employee is busy, so the timed pairing has no free hand for the yard. The yard is taken
// at the moment the log is delivered, because the plank still carried fits it, and it leaves the
// pool just as a paired demand does.
TEST_F(ActorManagerTest, AfterDeliveringAnEmployeeCarryingAnotherKindTakesAPooledDemandThatAcceptsIt) {
  isles::ProductAllocater& yard =
      MakePoint("Yard", Vec3(-8.0f, 0.0f, -3.0f), {.definitions = {"Plank"}, .capacity = 5, .demand = true});
  isles::Actor& employee = Hire(3, {"Log", "Plank"});
  StartAndRequest({&kiln, &yard});
  StepToPairing(employee);
  ASSERT_EQ(employee.demandJob.Get(), &DemandOf(kiln));

  ASSERT_TRUE(StepUntil([&] { return employee.demandJob.Get() == &DemandOf(yard); }, 20.0));
  EXPECT_FALSE(InPool(yard));
  EXPECT_EQ(Count(*kiln.container, "Log"), 1);
  EXPECT_TRUE(StepUntil([&] { return Count(*yard.container, "Plank") == 1; }, 20.0));
}

// The woods offer only logs, so nothing can supply the yard's planks. The pairing still uses up
// the request, and the demand has to ask again to be served.
TEST_F(ActorManagerTest, WithNoSupplyOfferingTheRequestedProductTheEmployeeIsReleasedAndTheDemandNotRequeued) {
  isles::ProductAllocater& yard =
      MakePoint("Yard", Vec3(-8.0f, 0.0f, -3.0f), {.definitions = {"Plank"}, .capacity = 5, .demand = true});
  isles::Actor& employee = Hire();
  employee.GetNode().SetPosition(Vec3(0.0f));
  StartAndRequest({&yard});

  ASSERT_TRUE(StepUntil([&] { return crew.demandJobsPool.empty(); }, 1.1));
  StepFrames(2);

  EXPECT_FALSE(employee.demandJob);
  EXPECT_TRUE(crew.demandJobsPool.empty());
  EXPECT_TRUE(crew.HasFree());
  // It heads for its place in line, not for the demand it could not serve.
  EXPECT_TRUE(StepUntil([&] { return Away(employee, PlaceInLine(0)) < 0.6f; }, 10.0));
}

// Withdrawing a demand reaches further than the pool, since the pairing has already taken the kiln
// out of it. The job must be cleared within the Remove call, with no frame stepped in between.
TEST_F(ActorManagerTest, RemovingADemandReleasesItsEmployeeMidWalk) {
  isles::Actor& employee = Hire();
  StartAndRequest({&kiln});
  StepToPairing(employee);
  StepSeconds(1.0);
  const float before = Away(employee, PlaceInLine(0));
  // Makes sure the employee has really left the line; otherwise the return checked below would
  // pass without any walk.
  ASSERT_GT(before, 1.0f);

  crew.Remove(&kiln.GetNode());

  EXPECT_FALSE(employee.demandJob);
  EXPECT_TRUE(StepUntil([&] { return Away(employee, PlaceInLine(0)) < 0.6f; }, 20.0));
  EXPECT_EQ(employee.container->productCount(), 0);
  EXPECT_EQ(Count(*woods.container, "Log"), 5);
}

// One of three logs fits, and the other two stay with the employee when it goes back to the line.
// They aren't destroyed on release, unlike a full load that a new demand refuses.
TEST_F(ActorManagerTest, ADemandThatFillsUpDuringADeliveryReleasesItsEmployeeWithTheRest) {
  isles::ProductAllocater& small =
      MakePoint("Small", Vec3(-8.0f, 0.0f, -3.0f), {.definitions = {"Log"}, .capacity = 1, .demand = true});
  isles::Actor& employee = Hire(3, {"Log", "Log", "Log"});
  StartAndRequest({&small});

  ASSERT_TRUE(StepUntil([&] { return small.container->productCount() == 1; }, 20.0));
  EXPECT_TRUE(StepUntil([&] { return !employee.demandJob && Away(employee, PlaceInLine(0)) < 0.6f; }, 20.0));
  EXPECT_EQ(employee.container->productCount(), 2);
}

// An employee counts as free while its demand job is empty. The jobs are set by hand here, so the
// test depends on neither the pairing nor its timing.
TEST_F(ActorManagerTest, FreeEmployeesAreFoundInCrewOrder) {
  isles::Actor& first = Hire();
  isles::Actor& second = Hire();
  StepFrame();
  EXPECT_TRUE(crew.HasFree());

  first.demandJob = &DemandOf(kiln);
  EXPECT_EQ(crew.GetFree(), &second);
  second.demandJob = &DemandOf(kiln);
  EXPECT_FALSE(crew.HasFree());
  EXPECT_EQ(crew.GetFree(), nullptr);
}

// The level is a target for the crew's total size, not a number to add: with one employee present,
// 3 hires two more. A lower target afterwards changes nothing.
TEST_F(ActorManagerTest, TheCrewCountLevelHiresFromTheTemplateAndNeverDismisses) {
  crew.employeeActorPrefab = engine::Resources::Load<engine::Template>("templates/actors/Employee").Get();
  Hire();
  StepFrame();

  crew.ChangeActorCount(3);
  ASSERT_EQ(crew.actors.size(), 3u);
  EXPECT_EQ(crew.actors[2]->GetNode().GetParent(), crew.actorWaitQueue.Get());
  crew.ChangeActorCount(1);
  EXPECT_EQ(crew.actors.size(), 3u);

  // The new hires must walk to the places that match their index in the crew, 1 and 2.
  EXPECT_TRUE(StepUntil(
      [&] { return Away(*crew.actors[1], PlaceInLine(1)) < 0.6f && Away(*crew.actors[2], PlaceInLine(2)) < 0.6f; },
      10.0));
}

TEST_F(ActorManagerTest, TheSpeedLevelSetsEveryEmployeesAgentSpeed) {
  struct Case {
    int level;
    float speed;
  };
  const Case cases[] = {{0, 3.5f}, {1, 4.2f}, {5, 7.0f}};
  isles::Actor& first = Hire();
  isles::Actor& second = Hire();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    crew.ChangeActorSpeed(c.level);
    EXPECT_FLOAT_EQ(first.agent->speed, c.speed);
    EXPECT_FLOAT_EQ(second.agent->speed, c.speed);
    EXPECT_EQ(crew.currentActorSpeed, c.level);
  }
  // Only the level kept by the manager is checked here, not what the employees can carry.
  crew.ChangeActorCapacity(4);
  EXPECT_EQ(crew.currentActorCapacity, 4);
}

// The operations are looked up by string, so renaming one of these methods or its registration
// breaks callers without a compile error; this test is where it shows. Each must take an int, the
// level.
TEST_F(ActorManagerTest, TheLevelOperationsAreCallableByNameButTheClassCarriesNoConfigurableMark) {
  const engine::ClassInfo* info = engine::TypeRegistry::Global().FindClass("ActorManager");
  ASSERT_NE(info, nullptr);
  EXPECT_FALSE(info->HasConfigurableMark());
  for (const char* name : {"ChangeActorCount", "ChangeActorCapacity", "ChangeActorSpeed"}) {
    const engine::MethodInfo* method = info->FindMethod(name);
    ASSERT_NE(method, nullptr) << name;
    EXPECT_TRUE(method->TakesInt());
  }
}

}  // namespace
}  // namespace actortest
