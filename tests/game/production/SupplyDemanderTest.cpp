// The demand keeper of an input pile: it asks one free crew that deals in the pile's kinds to serve it, never
// while a crew serves it already, and withdraws the pile from the crews once it is full.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneNode.h"
#include "engine/reflect/Template.h"
#include "framework/actors/ActorDemandJobBase.h"
#include "framework/actors/ActorManagerBase.h"
#include "framework/construction/ShopBase.h"
#include "framework/core/ProductAllocater.h"
#include "framework/core/ProductContainerBase.h"
#include "framework/core/ProductDefinitionBase.h"
#include "framework/core/ProductNodeSequencer.h"
#include "game/production/SupplyDemander.h"
#include "tests/kit/WorldFixture.h"

namespace {

using engine::SceneNode;
using isles::ProductDefinition;

class DemandJob final : public isles::ActorDemandJobBase {};

// A crew whose free members the test decides; records what it is asked.
class Crew final : public isles::ActorManagerBase {
 public:
  // Read by HasFree; tests clear it to make a crew look busy without needing workers.
  bool free = true;
  int requests = 0;
  int removes = 0;
  bool HasFree() override { return free; }
  // Counts the call and then forwards it, so the base class still keeps the job pool that Serves
  // inspects. Without forwarding, no crew would ever appear to serve the pile. Remove works the
  // same way.
  void Request(SceneNode* requester) override {
    ++requests;
    ActorManagerBase::Request(requester);
  }
  void Remove(SceneNode* requester) override {
    ++removes;
    ActorManagerBase::Remove(requester);
  }
};

class SupplyDemanderTest : public testkit::WorldFixture {
 protected:
  // The stone kind gets no model because no stone is ever generated; it is there for crews to deal
  // in.
  SupplyDemanderTest() : shop(CreateNode("Kiln")) {
    shop.AddComponent<isles::ShopBase>();
    log.SetName("Log");
    log.productItemPrefab = &logModel;
    stone.SetName("Stone");
  }

  // Crews go under the same shop as the pile. The order in which a test makes them matters, since
  // the first suitable one is expected to be asked.
  Crew& MakeCrew(const std::string& name, std::vector<ProductDefinition*> kinds) {
    Crew& crew = CreateNode(name, &shop).AddComponent<Crew>();
    for (ProductDefinition* kind : kinds) crew.productDefinitions.emplace_back(kind);
    return crew;
  }

  // The pile's node carries the keeper, the demand job, the transfer point and the container.
  SceneNode& MakePile(int capacity) {
    SceneNode& node = CreateNode("LogPile", &shop);
    node.AddComponent<isles::ProductNodeSequencer>().capacity = capacity;
    pile = &node.AddComponent<isles::ProductContainerBase>();
    node.AddComponent<isles::ProductAllocater>().definitions = {&log};
    job = &node.AddComponent<DemandJob>();
    // One check per second is the clock of these tests: they step to 0.1 s past a whole second so
    // that a check has surely happened.
    node.AddComponent<isles::SupplyDemander>().waitTime = 1.0f;
    return node;
  }

  // Requires the pile's job to be the crew's single entry, so a double request fails too. The size
  // is tested first because front() on an empty pool is undefined.
  bool Serves(const Crew& crew) const {
    return crew.demandJobsPool.size() == 1 && crew.demandJobsPool.front().Get() == job;
  }
  void AddLog() { pile->Pull(*log.Generate(&pile->GetNode()), nullptr); }

  SceneNode& shop;
  // Declared before the log kind, which points to it, so it is destroyed later.
  engine::Template logModel{SceneNode::CreateDetached("LogModel")};
  ProductDefinition log;
  ProductDefinition stone;
  isles::ProductContainerBase* pile = nullptr;
  DemandJob* job = nullptr;
};

// Each crew passed over has one reason: the first deals in the wrong kind, the second is busy, and
// the last comes after a suitable one. The chosen crew lists Log second, so its whole list has to
// be searched.
TEST_F(SupplyDemanderTest, AfterTheFirstWaitTheFirstFreeCrewOfTheKindIsAsked) {
  Crew& stoneCrew = MakeCrew("StoneCrew", {&stone});
  Crew& busyCrew = MakeCrew("BusyCrew", {&log});
  busyCrew.free = false;
  Crew& logCrew = MakeCrew("LogCrew", {&stone, &log});
  Crew& secondLogCrew = MakeCrew("SecondLogCrew", {&log});
  MakePile(3);

  StepSeconds(0.9);
  EXPECT_EQ(logCrew.requests, 0);

  StepSeconds(0.2);
  EXPECT_TRUE(Serves(logCrew));
  EXPECT_EQ(stoneCrew.requests, 0);
  EXPECT_EQ(busyCrew.requests, 0);
  EXPECT_EQ(secondLogCrew.requests, 0);
}

TEST_F(SupplyDemanderTest, NoCrewIsAskedWhileOneServesThePileAlready) {
  Crew& first = MakeCrew("First", {&log});
  Crew& second = MakeCrew("Second", {&log});
  MakePile(3);
  StepSeconds(1.1);
  ASSERT_EQ(first.requests, 1);
  // Makes the second crew the one free candidate. If the keeper did not notice that the pile is
  // already served, the next three checks would ask it.
  first.free = false;

  StepSeconds(3.0);

  EXPECT_EQ(first.requests, 1);
  EXPECT_EQ(second.requests, 0);
}

TEST_F(SupplyDemanderTest, AFullPileIsWithdrawnFromTheServingCrewAndAskedForAgainOnceItHasRoom) {
  Crew& serving = MakeCrew("Serving", {&log});
  Crew& idle = MakeCrew("Idle", {&log});
  MakePile(2);
  StepSeconds(1.1);
  ASSERT_TRUE(Serves(serving));

  // Two logs fill the pile of 2, and the check near 2 s withdraws it. Two more checks find it
  // still full and must change nothing; after it is emptied, the check near 5 s asks again. The
  // idle crew never had the job, so it is not told to remove it.
  AddLog();
  AddLog();
  StepSeconds(1.0);
  EXPECT_TRUE(serving.demandJobsPool.empty());
  EXPECT_EQ(serving.removes, 1);
  EXPECT_EQ(idle.removes, 0);

  StepSeconds(2.0);  // still full: nobody is asked, nobody is told again
  EXPECT_EQ(serving.requests, 1);
  EXPECT_EQ(serving.removes, 1);

  pile->DestroyAllProducts();
  StepSeconds(1.0);
  EXPECT_TRUE(Serves(serving));
}

TEST_F(SupplyDemanderTest, WithoutAShopOrAJobTheKeeperDoesNothing) {
  Crew& crew = MakeCrew("Crew", {&log});
  // The stray keeper has no shop above it. The jobless one has a shop and an empty pile but no job
  // to offer, so each lacks something different.
  SceneNode& stray = CreateNode("Stray");
  stray.AddComponent<isles::SupplyDemander>();
  SceneNode& jobless = CreateNode("Jobless", &shop);
  jobless.AddComponent<isles::ProductNodeSequencer>();
  jobless.AddComponent<isles::ProductContainerBase>();
  jobless.AddComponent<isles::SupplyDemander>();

  StepSeconds(3.0);

  EXPECT_EQ(crew.requests, 0);
}

}  // namespace
