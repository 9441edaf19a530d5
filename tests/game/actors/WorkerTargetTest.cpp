// How a worker picks the tree, rock or storage it goes to.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/actors/ActorSupplyJob.h"
#include "framework/core/ProductNodeSequencer.h"
#include "game/production/ProductAllocatorTarn.h"
#include "tests/game/actors/WorkerTestScene.h"

namespace {

using workertest::SceneNode;
using workertest::Vec3;

// Tests here call the worker's Find methods themselves and then read the target it stored, so a
// choice is checked apart from the walking and carrying that would follow it.
class WorkerTargetTest : public workertest::WorkerScene {
 protected:
  // The worker has no hut set as its owner here. The template must carry a WorkerAI on its root
  // node, because the lookup is dereferenced unchecked.
  isles::WorkerAI& MakeWorker(const Vec3& at) {
    return *FromContent("templates/actors/Woodcutter", at).GetComponent<isles::WorkerAI>();
  }

  // A pick-up point offering `kinds` (the first one is what carriers look at), holding `count` of the first.
  isles::ProductContainer& MakeStorage(const Vec3& at, std::vector<std::string> kinds, int count) {
    // `kinds` must not be empty, since its first entry is read below. Only that kind is stocked:
    // {"Plank", "Log"} with a count of 2 gives two planks and no log, though both kinds are
    // offered. A count of 0 leaves a valid but empty storage.
    SceneNode& node = CreateNode("Storage");
    node.SetPosition(at);
    auto& container = node.AddComponent<isles::ProductContainer>();
    node.AddComponent<isles::ProductNodeSequencer>();
    auto& point = node.AddComponent<isles::ProductAllocatorTarn>();
    for (const std::string& kind : kinds) {
      point.definitions.emplace_back(engine::Resources::Load<isles::ProductDefinition>(kind).Get());
    }
    node.AddComponent<isles::ActorSupplyJob>();
    Give(container, kinds.front(), count);
    return container;
  }
};

// One way of making the nearer node eligible or not. `change` both applies the condition and
// returns the expected outcome, so the two stay together in the table.
struct NodeCase {
  const char* name;
  bool stone;  // look for rocks instead of trees
  // Spoils the nearer candidate, or not; returns whether it should still be chosen.
  std::function<bool(WorkerTargetTest&, isles::MainResource& nearer)> change;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the struct's raw bytes.
void PrintTo(const NodeCase& c, std::ostream* out) { *out << c.name; }

class ResourceChoiceTest : public WorkerTargetTest, public ::testing::WithParamInterface<NodeCase> {};

TEST_P(ResourceChoiceTest, TheNearestActiveAvailableUnclaimedNodeOfTheKindIsChosen) {
  const NodeCase& c = GetParam();
  // From the worker at the origin the wanted kind stands 3 m and 9 m away, and the other kind
  // about 1.4 m away. A search that ignored the kind would therefore pick the decoy in every case.
  isles::WorkerAI& worker = MakeWorker({0, 0, 0});
  isles::MainResource& nearer = c.stone ? MakeRock({3, 0, 0}) : MakeTree({3, 0, 0});
  isles::MainResource& farther = c.stone ? MakeRock({0, 0, -9}) : MakeTree({0, 0, -9});
  c.stone ? MakeTree({1, 0, 1}) : MakeRock({1, 0, 1});  // nearest of all, but the other kind
  // The change comes before the frame so that a queued destruction has been carried out by the
  // time of the search. After that frame `nearer` may refer to a destroyed object, so it must not
  // be read in such a case.
  const bool nearerWins = c.change(*this, nearer);
  StepFrame();

  c.stone ? worker.FindAvailableStone() : worker.FindAvailableTree();
  EXPECT_EQ(worker.producer.Get(), nearerWins ? &nearer : &farther);
}

// The lambdas use the comma operator: the assignment or call runs first, then `false` is returned
// as "the nearer one should not win". The case names become part of the test names, so they must
// be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResourceChoiceTest,
    ::testing::Values(
        NodeCase{"NearerTree", false, [](auto&, isles::MainResource&) { return true; }},
        NodeCase{"NearerRock", true, [](auto&, isles::MainResource&) { return true; }},
        NodeCase{"ClaimedTree", false, [](auto&, isles::MainResource& n) { return n.isBusy = true, false; }},
        NodeCase{"ClaimedRock", true, [](auto&, isles::MainResource& n) { return n.isBusy = true, false; }},
        NodeCase{"UsedUpTree", false, [](auto&, isles::MainResource& n) { return n.isAvailable = false, false; }},
        NodeCase{"HiddenTree", false,
                 [](auto&, isles::MainResource& n) { return n.GetNode().SetActive(false), false; }},
        NodeCase{"DisabledRock", true, [](auto&, isles::MainResource& n) { return n.SetEnabled(false), false; }},
        NodeCase{"DestroyedTree", false,
                 [](auto&, isles::MainResource& n) { return n.GetWorld()->Destroy(n.GetNode()), false; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorkerTargetTest, TreesThatGrowOrGoAfterTheWorkerFirstLookedCountTheNextTime) {
  isles::WorkerAI& worker = MakeWorker({0, 0, 0});
  isles::MainResource& far = MakeTree({0, 0, -9});
  StepFrame();
  worker.FindAvailableTree();
  ASSERT_EQ(worker.producer.Get(), &far);

  // At 2 m this beats the tree at 9 m, so the second search must replace a target that is itself
  // still valid.
  isles::MainResource& near = MakeTree({2, 0, 0});
  StepFrame();
  worker.FindAvailableTree();
  EXPECT_EQ(worker.producer.Get(), &near);

  World().Destroy(near.GetNode());  // goes at the end of the frame; already out of reach now
  // No frame is stepped before this search, so it runs while the destruction is still pending.
  worker.FindAvailableTree();
  EXPECT_EQ(worker.producer.Get(), &far);
}

TEST_F(WorkerTargetTest, WithNoNodeToChooseTheWorkerKeepsTheOneItHad) {
  isles::WorkerAI& worker = MakeWorker({0, 0, 0});
  isles::MainResource& old = MakeTree({4, 0, 0});
  StepFrame();
  worker.FindAvailableTree();
  ASSERT_EQ(worker.producer.Get(), &old);

  // The only tree is now ineligible and the rock is the wrong kind, so the search finds nothing
  // and must leave `producer` as it was, neither clearing it nor falling back to the rock.
  old.isAvailable = false;
  MakeRock({1, 0, 0});
  worker.FindAvailableTree();
  EXPECT_EQ(worker.producer.Get(), &old) << "it walks back to the used-up tree and checks again";
}

// The cases fill this by position, so reordering the fields would silently swap the three flags.
struct StorageCase {
  const char* name;
  std::vector<std::string> nearerKinds;
  int nearerCount;
  bool nearerIsOwn;  // the nearer storage is the worker's own stockpile
  bool nearerInactive;
  bool nearerWins;
};

void PrintTo(const StorageCase& c, std::ostream* out) { *out << c.name; }

class StorageChoiceTest : public WorkerTargetTest, public ::testing::WithParamInterface<StorageCase> {};

TEST_P(StorageChoiceTest, TheNearestActiveStorageOfTheWantedKindThatHasSomethingAndIsNotOwnIsChosen) {
  const StorageCase& c = GetParam();
  isles::WorkerAI& worker = MakeWorker({0, 0, 0});
  isles::ProductContainer& nearer = MakeStorage({2, 0, 0}, c.nearerKinds, c.nearerCount);
  // This one is stocked, active and not the worker's own in every case, so there is always a valid
  // second choice 12 m away.
  isles::ProductContainer& farther = MakeStorage({0, 0, -12}, {"Log"}, 2);
  if (c.nearerInactive) nearer.GetNode().SetActive(false);
  StepFrame();

  // The second argument is the storage to leave out of the search; null leaves out none.
  worker.FindAvailableStorage("Log", c.nearerIsOwn ? &nearer : nullptr);
  EXPECT_EQ(worker.stockPileContainerSource.Get(), c.nearerWins ? &nearer : &farther);
}

// The first case is the baseline the nearer storage wins. Each later one changes a single
// condition from it, so a failure points to the rule that broke.
INSTANTIATE_TEST_SUITE_P(
    Cases, StorageChoiceTest,
    ::testing::Values(StorageCase{"NearerLogs", {"Log"}, 2, false, false, true},
                      StorageCase{"NearerButEmpty", {"Log"}, 0, false, false, false},
                      StorageCase{"NearerButLogsNotItsFirstKind", {"Plank", "Log"}, 2, false, false, false},
                      StorageCase{"NearerButOwnStockpile", {"Log"}, 2, true, false, false},
                      StorageCase{"NearerButHidden", {"Log"}, 2, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorkerTargetTest, WithNoStorageToChooseTheCarrierKeepsTheOneItHad) {
  isles::WorkerAI& worker = MakeWorker({0, 0, 0});
  isles::ProductContainer& old = MakeStorage({2, 0, 0}, {"Log"}, 1);
  StepFrame();
  worker.FindAvailableStorage("Log", nullptr);
  ASSERT_EQ(worker.stockPileContainerSource.Get(), &old);

  // Taking the single log out empties the storage at once. The item is then destroyed separately,
  // as it no longer belongs to the pile.
  isles::ProductItem* last = old.UseProduct(0, nullptr);
  World().Destroy(last->GetNode());
  worker.FindAvailableStorage("Log", nullptr);
  EXPECT_EQ(worker.stockPileContainerSource.Get(), &old);
}

TEST_F(WorkerTargetTest, CarriersFetchLogsStonesOrTheWarehousesFirstKind) {
  isles::WorkerManager& hut = MakeHut(isles::WorkerType::Warehouse, "templates/actors/Carrier", {0, 0, 0});
  auto& point = *hut.stockPileContainer->GetNode().GetComponent<isles::ProductAllocatorTarn>();
  // Inserted at the front because only the first kind counts; appended, it would come after any
  // kinds the pick-up point already lists.
  point.definitions.insert(point.definitions.begin(),
                           engine::Resources::Load<isles::ProductDefinition>("Brick").Get());
  EXPECT_EQ(hut.WantedProductName(), "Brick") << "the first kind of the first pick-up point in the building";
  // Brick is still first in the list, so these two results show that a factory's wanted product
  // follows from its type and not from the pick-up point.
  hut.type = isles::WorkerType::PlankFactory;
  EXPECT_EQ(hut.WantedProductName(), "Log");
  hut.type = isles::WorkerType::BrickFactory;
  EXPECT_EQ(hut.WantedProductName(), "Stone");
}

}  // namespace
