// What the demand and supply jobs answer about products and availability, and how they start transfers.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/actors/ActorDemandJob.h"
#include "framework/actors/ActorSupplyJob.h"
#include "framework/core/ProductContainer.h"
#include "framework/core/SimpleProductContainerSequencer.h"
#include "tests/framework/actors/ActorTestScene.h"

namespace actortest {
namespace {

// The two jobs of one test node. The node owns them; these pointers only borrow.
struct JobNode {
  isles::ActorDemandJob* demand = nullptr;
  isles::ActorSupplyJob* supply = nullptr;
};

// Adds hand-built job nodes to the shared scene, for combinations with the transfer point or the
// container left out.
class ActorJobTest : public ActorScene {
 protected:
  // A job node as scene data builds it: a transfer point only when `kinds` is given, a container of
  // `capacity` (none for -2) holding `contents`.
  JobNode MakeJobNode(const std::vector<std::string>& kinds, bool withPoint, int capacity,
                      const std::vector<std::string>& contents) {
    // The running number keeps names distinct when one test builds several nodes.
    SceneNode& node = CreateNode("Job" + std::to_string(++made_), &shop);
    // The node stays inactive until it is fully assembled. The jobs are added before the transfer
    // point, so activating any earlier would show them a node without its point and kinds.
    node.SetActive(false);
    if (capacity != -2) {
      // The capacity is set on the sequencer before the container that goes with it is added.
      node.AddComponent<isles::SimpleProductContainerSequencer>().capactiy = capacity;
      node.AddComponent<isles::ProductContainer>();
    }
    JobNode job{&node.AddComponent<isles::ActorDemandJob>(), &node.AddComponent<isles::ActorSupplyJob>()};
    if (withPoint) {
      auto& point = node.AddComponent<isles::ProductAllocater>();
      // withPoint decides whether a point exists; an empty kinds list still gives a point, one
      // without definitions. The tests tell these two cases apart.
      for (const std::string& kind : kinds) point.definitions.emplace_back(Kind(kind));
    }
    node.SetActive(true);
    // Products go in after activation, and with -2 there is no container to give them to.
    if (capacity != -2)
      for (const std::string& kind : contents) Give(ContainerOf(node), kind);
    return job;
  }

 private:
  int made_ = 0;
};

TEST_F(ActorJobTest, TheCreationHookFindsTheNodesContainerAndTransferPoint) {
  isles::ProductAllocater& point =
      MakePoint("Kiln", Vec3(0.0f), {.definitions = {"Log"}, .demand = true, .supply = true});

  // The jobs were never wired by hand here, so these references come from the hook. The container
  // must be the very one the point uses, or job and transfer would count different stock.
  EXPECT_EQ(DemandOf(point).allocater.Get(), &point);
  EXPECT_EQ(DemandOf(point).container.Get(), point.container.Get());
  EXPECT_EQ(SupplyOf(point).allocater.Get(), &point);
  EXPECT_EQ(SupplyOf(point).container.Get(), point.container.Get());
  // Actors are sent to the point's Spot child, not to the point's own position.
  EXPECT_EQ(DemandOf(point).WalkTransform(), point.GetNode().FindChild("Spot"));
}

TEST_F(ActorJobTest, AJobDealsInItsPointsKindsOrWithoutAPointInWhatItsContainerHolds) {
  struct Case {
    const char* what;
    bool withPoint;
    std::vector<std::string> kinds;
    int capacity;
    std::vector<std::string> contents;
    bool log;
    bool plank;
  };
  // The first three rows hold the same Plank, so their different answers come from the point
  // alone: its kinds win, an empty list refuses everything, and only without a point do the
  // contents count.
  const Case cases[] = {
      {"the point's kinds, not the contents", true, {"Log"}, 5, {"Plank"}, true, false},
      {"a point with no kinds deals in nothing", true, {}, 5, {"Plank"}, false, false},
      {"no point: what the container holds", false, {}, 5, {"Plank"}, false, true},
      {"no point, empty container", false, {}, 5, {}, false, false},
      {"neither point nor container", false, {}, -2, {}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const JobNode job = MakeJobNode(c.kinds, c.withPoint, c.capacity, c.contents);
    // Demand and supply share one rule, hence the same expected value for both.
    EXPECT_EQ(job.demand->CheckProductDefinition(Kind("Log")), c.log);
    EXPECT_EQ(job.demand->CheckProductDefinition(Kind("Plank")), c.plank);
    EXPECT_EQ(job.supply->CheckProductDefinition(Kind("Log")), c.log);
    EXPECT_EQ(job.supply->CheckProductDefinition(Kind("Plank")), c.plank);
  }
}

TEST_F(ActorJobTest, ADemandNeedsRoomInItsContainerAndASupplySomethingInItUnlessItHasNone) {
  struct Case {
    const char* what;
    int capacity;
    int products;
    bool demandAvailable;
    bool supplyAvailable;
  };
  // With capacity 2, a demand is available below 2 products and a supply above 0, so one product
  // satisfies both. Without a container the demand is unavailable but the supply is available.
  const Case cases[] = {
      {"no container", -2, 0, false, true},
      {"empty", 2, 0, true, false},
      {"some room left", 2, 1, true, true},
      {"full", 2, 2, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Fills the container with the given number of Logs; zero gives an empty list, as the row
    // without a container needs.
    const JobNode job = MakeJobNode({"Log"}, true, c.capacity, std::vector<std::string>(c.products, "Log"));
    EXPECT_EQ(job.demand->Available(), c.demandAvailable);
    EXPECT_EQ(job.supply->Available(), c.supplyAvailable);
  }
}

TEST_F(ActorJobTest, ActivatingASupplyStartsItsPointsTransferToTheActorAndDeactivatingStopsIt) {
  isles::ProductAllocater& point =
      MakePoint("Pile", Vec3(0.0f),
                {.definitions = {"Log"}, .capacity = 5, .contents = {"Log", "Log", "Log"}, .supply = true});
  // With room for five and three Logs on offer, neither a full actor nor an empty pile can be what
  // ends the transfer.
  isles::Actor& actor = MakeActor("Carrier", Vec3(0.0f, 0.0f, -1.0f), 5);

  SupplyOf(point).Activate(actor.GetNode());
  // Stops at the first product, while two are still waiting to move.
  ASSERT_TRUE(StepUntil([&] { return actor.container->productCount() == 1; }, 3.0));
  SupplyOf(point).Deactivate(actor.GetNode());
  // Time enough for further products to arrive if the transfer were still running.
  StepSeconds(2.0);

  EXPECT_EQ(actor.container->productCount(), 1);
  EXPECT_EQ(point.container->productCount(), 2);
}

TEST_F(ActorJobTest, StoppingTheActorsRoutinesEndsTheTransferAJobStarted) {
  isles::ProductAllocater& point =
      MakePoint("Kiln", Vec3(0.0f), {.definitions = {"Log"}, .capacity = 5, .demand = true});
  isles::Actor& actor = MakeActor("Carrier", Vec3(0.0f, 0.0f, -1.0f), 5, {"Log", "Log", "Log"});

  DemandOf(point).Activate(actor.GetNode());
  ASSERT_TRUE(StepUntil([&] { return point.container->productCount() == 1; }, 3.0));
  // The transfer runs among the actor's own routines, so stopping those ends it without a call to
  // Deactivate.
  actor.StopAllRoutines();
  StepSeconds(2.0);

  // The kiln still had room for four and the actor still held two, so the transfer was cut off,
  // not finished.
  EXPECT_EQ(point.container->productCount(), 1);
  EXPECT_EQ(actor.container->productCount(), 2);
}

TEST_F(ActorJobTest, AJobWithoutATransferPointIgnoresActivation) {
  // Both sides have stock and room, so a transfer that did start could move something.
  const JobNode job = MakeJobNode({}, false, 5, {"Log", "Log"});
  isles::Actor& actor = MakeActor("Carrier", Vec3(0.0f), 5, {"Log"});

  job.supply->Activate(actor.GetNode());
  job.demand->Activate(actor.GetNode());
  StepSeconds(2.0);
  // Deactivating must also be harmless when the activation started nothing.
  job.supply->Deactivate(actor.GetNode());
  job.demand->Deactivate(actor.GetNode());

  EXPECT_EQ(actor.container->productCount(), 1);
  EXPECT_EQ(ContainerOf(job.supply->GetNode()).productCount(), 2);
}

}  // namespace
}  // namespace actortest
