// Hiring, dispatch and the work routines of the worker huts.
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/actors/WorkerTestScene.h"

namespace {

using isles::WorkerType;
using workertest::Vec3;

// Runs worker huts through their full cycle and checks each stage from outside. A hut hires a
// worker on its first frame and puts it in its idle queue; once the worker has settled, the hut
// sends it out to a resource or a storage, unloads what it brings into the stockpile and queues it
// again. The tests step one frame before asking for the hired worker, then wait for a visible
// change such as a hit count, a product count or an empty queue. Time limits are upper bounds,
// except where the timing itself is tested.
class WorkerManagerTest : public workertest::WorkerScene {
 protected:
  // Compares addresses, so it asks for this very worker and not for one of the same type.
  static bool Queued(const isles::WorkerManager& manager, const isles::WorkerAI& worker) {
    for (const auto& actor : manager.idleQueue->actors) {
      if (actor.Get() == &worker) return true;
    }
    return false;
  }
  // Also false for a worker without a marker, so a true result shows both that the marker exists
  // and that it is on.
  static bool Sleeping(const isles::WorkerAI& worker) { return worker.zzz && worker.zzz->IsActiveSelf(); }
};

TEST_F(WorkerManagerTest, TheHutHiresItsFirstWorkerAtTheSpawnPointAndQueuesIt) {
  isles::WorkerManager& hut = MakeHut(WorkerType::Woodcutter, "templates/actors/Woodcutter", {0, 0, 0});
  StepFrame();
  isles::WorkerAI* worker = HiredWorker(hut);
  ASSERT_NE(worker, nullptr);
  EXPECT_EQ(worker->owner.Get(), &hut);
  EXPECT_TRUE(Queued(hut, *worker));
}

TEST_F(WorkerManagerTest, AWoodcutterChopsTheNearestTreeUntilFullThenDeliversAndSleepsInTheQueue) {
  isles::WorkerManager& hut = MakeHut(WorkerType::Woodcutter, "templates/actors/Woodcutter", {0, 0, 0});
  isles::MainResource& near = MakeTree({0, 0, 8});
  isles::MainResource& far = MakeTree({0, 0, 20});
  StepFrame();
  isles::WorkerAI& worker = *HiredWorker(hut);
  isles::ProductContainer& stockpile = *hut.stockPileContainer;

  ASSERT_TRUE(StepUntil([&] { return near.hitCount > 0; }, 15.0)) << "the woodcutter never chopped";
  EXPECT_EQ(far.hitCount, 0);
  EXPECT_FALSE(Sleeping(worker));

  // Both conditions must hold on the same frame: the load has arrived in the stockpile and the
  // worker is back in the queue. Logs alone would already satisfy the first while unloading is
  // still going on.
  ASSERT_TRUE(StepUntil([&] { return Count(stockpile) >= 3 && Queued(hut, worker); }, 30.0));
  EXPECT_EQ(Count(*worker.container), 0);
  EXPECT_TRUE(Sleeping(worker));
  EXPECT_FALSE(worker.producer) << "the woodcutter lets go of its tree";
}

// The stroke's axe stands in for the one the woodcutter carries while it chops; a load filled mid-stroke
// must not leave it swinging on the way back (the clip's hide event never comes once the worker walks).
TEST_F(WorkerManagerTest, AWoodcutterSwingsItsAxeWhileChoppingAndCarriesItAgainOnTheWayBack) {
  isles::WorkerManager& hut = MakeHut(WorkerType::Woodcutter, "templates/actors/Woodcutter", {0, 0, 0});
  MakeTree({0, 0, 8});
  StepFrame();
  isles::WorkerAI& worker = *HiredWorker(hut);
  // Both tools are dereferenced below, so a template lacking one of them stops the test here.
  ASSERT_TRUE(worker.axeTrail && worker.restingTool);
  ASSERT_TRUE(StepUntil([&] { return worker.axeTrail->IsActiveSelf(); }, 15.0)) << "no stroke";
  EXPECT_FALSE(worker.restingTool->IsActiveSelf()) << "one axe at a time";
  // Three logs make the load full and end the chopping; the tenth of a second after it lets the
  // worker turn to the way back before the tools are checked.
  ASSERT_TRUE(StepUntil([&] { return Count(*worker.container) >= 3; }, 30.0));
  StepSeconds(0.1);
  EXPECT_FALSE(worker.axeTrail->IsActiveSelf());
  EXPECT_TRUE(worker.restingTool->IsActiveSelf());
}

TEST_F(WorkerManagerTest, AWoodcutterThatStartsCarryingLogsDeliversThemWithoutChopping) {
  isles::WorkerManager& hut = MakeHut(WorkerType::Woodcutter, "templates/actors/Woodcutter", {0, 0, 0});
  isles::MainResource& tree = MakeTree({0, 0, 6});
  StepFrame();
  isles::WorkerAI& worker = *HiredWorker(hut);
  // Handed over while the worker is still in the queue, so it already carries logs when its first
  // trip begins.
  Give(*worker.container, "Log", 2);

  ASSERT_TRUE(StepUntil([&] { return Count(*hut.stockPileContainer) == 2; }, 20.0));
  ASSERT_TRUE(StepUntil([&] { return Queued(hut, worker); }, 1.0));
  EXPECT_EQ(tree.hitCount, 0);
  // An unclaimed tree shows that the worker went straight to the stockpile, not merely that it
  // left before the first stroke.
  EXPECT_FALSE(tree.isBusy);
  EXPECT_TRUE(Sleeping(worker));
}

TEST_F(WorkerManagerTest, ABankerHutsWorkerIsTakenFromTheQueueButNeverWorksNorComesBack) {
  // The hut's type sets the behaviour, not the worker's template: the same woodcutter body works
  // in the tests above.
  isles::WorkerManager& hut = MakeHut(WorkerType::Banker, "templates/actors/Woodcutter", {0, 0, 0});
  isles::MainResource& tree = MakeTree({0, 0, 6});
  StepFrame();
  isles::WorkerAI& worker = *HiredWorker(hut);
  EXPECT_FALSE(worker.owner) << "a banker hut does not own its worker";
  // The log and the tree are there to expose work: a normal routine would deliver the one or chop
  // the other, and both must be unchanged after 20 s.
  Give(*worker.container, "Log", 1);

  ASSERT_TRUE(StepUntil([&] { return hut.idleQueue->actors.empty(); }, 10.0)) << "the worker was never taken";
  StepSeconds(20.0);
  EXPECT_TRUE(hut.idleQueue->actors.empty());
  EXPECT_EQ(tree.hitCount, 0);
  EXPECT_EQ(Count(*worker.container), 1);
  EXPECT_EQ(Count(*hut.stockPileContainer), 0);
}

// One kind of worker with the resource it would work; the name also labels the test.
struct InactiveCase {
  const char* name;
  WorkerType type;
  const char* workerTemplate;
  const char* nodeTemplate;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// InactiveCase. Without it a failure would print the parameter as raw bytes.
void PrintTo(const InactiveCase& c, std::ostream* out) { *out << c.name; }

// A fixture class of its own is required because GoogleTest does not allow TEST_F and TEST_P in
// one suite; deriving from WorkerManagerTest keeps its helpers.
class InactiveWorkerTest : public WorkerManagerTest, public ::testing::WithParamInterface<InactiveCase> {};

TEST_P(InactiveWorkerTest, WaitsInTwoSecondCyclesAndNeverWorksAResourceNode) {
  isles::WorkerManager& hut = MakeHut(GetParam().type, GetParam().workerTemplate, {0, 0, 0});
  isles::MainResource& first = MakeResource(GetParam().nodeTemplate, {0, 0, 10});
  StepFrame();
  isles::WorkerAI& worker = *HiredWorker(hut);
  // Set after hiring but before the hut sends the worker out, so the first search already runs
  // with it switched off.
  worker.isActive = false;

  ASSERT_TRUE(StepUntil([&] { return hut.idleQueue->actors.empty(); }, 10.0)) << "the worker was never taken";
  // An inactive worker still searches and remembers what it found as its producer; it just does
  // not go on to work it.
  ASSERT_TRUE(StepUntil([&] { return worker.producer.Get() == &first; }, 0.5)) << "the search runs at once";

  // A nearer node appears: the next search, at most two seconds later, finds it; nothing is ever worked.
  isles::MainResource& second = MakeResource(GetParam().nodeTemplate, {0, 0, 5});
  // A two-second cycle plus 0.2 s of slack. The new node is 5 away against 10, so the next search
  // must change its choice.
  ASSERT_TRUE(StepUntil([&] { return worker.producer.Get() == &second; }, 2.2));
  StepSeconds(10.0);
  EXPECT_EQ(first.hitCount + second.hitCount, 0);
  EXPECT_FALSE(first.isBusy || second.isBusy);
  EXPECT_TRUE(hut.idleQueue->actors.empty()) << "it keeps retrying instead of going back to the queue";
}

INSTANTIATE_TEST_SUITE_P(Kinds, InactiveWorkerTest,
                         ::testing::Values(InactiveCase{"Woodcutter", WorkerType::Woodcutter,
                                                        "templates/actors/Woodcutter", "templates/world/Tree"},
                                           InactiveCase{"StoneMiner", WorkerType::StoneMiner,
                                                        "templates/actors/StoneMiner", "templates/world/Rock"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorkerManagerTest, UnloadingNProductsTakesATenthOfASecondEach) {
  // A stockpile of 20 has room for the six logs, so unloading is not held up by a full store.
  isles::WorkerManager& hut = MakeHut(WorkerType::Woodcutter, "templates/actors/Woodcutter", {0, 0, 0}, 20);
  StepFrame();
  isles::WorkerAI& worker = *HiredWorker(hut);
  // Raised first, so that the container has room for the six logs given next.
  worker.container->sequencer()->SetCapacity(6);
  Give(*worker.container, "Log", 6);
  isles::ProductContainer& stockpile = *hut.stockPileContainer;

  std::vector<double> arrivals;
  ASSERT_TRUE(StepUntil(
      [&] {
        while (static_cast<int>(arrivals.size()) < Count(stockpile)) arrivals.push_back(Now());
        return arrivals.size() == 6;
      },
      20.0));
  ASSERT_TRUE(StepUntil([&] { return Queued(hut, worker); }, 1.0));
  const double queued = Now();

  // Arrivals are seen at frame ends, which can shift a gap by up to one frame; the extra half
  // leaves some margin.
  const double frame = kFrameTime * 1.5;
  for (std::size_t i = 1; i < arrivals.size(); ++i) {
    EXPECT_NEAR(arrivals[i] - arrivals[i - 1], isles::WorkerManager::kMoveSeconds, frame) << "product " << i;
  }
  // Six logs have five gaps between them, and the last one also takes its full time before the
  // worker is queued. Counted from the first arrival that makes 6 x 0.1 = 0.6 s.
  EXPECT_NEAR(queued - arrivals.front(), 6 * isles::WorkerManager::kMoveSeconds, 2 * frame);
}

TEST_F(WorkerManagerTest, AFullStockpilePausesDispatchUntilThereIsRoom) {
  isles::WorkerManager& hut = MakeHut(WorkerType::Woodcutter, "templates/actors/Woodcutter", {0, 0, 0}, 2);
  isles::MainResource& tree = MakeTree({0, 0, 6});
  StepFrame();
  isles::ProductContainer& stockpile = *hut.stockPileContainer;
  // Fills the stockpile to its capacity of 2 while the worker is still queued.
  Give(stockpile, "Log", 2);

  // Long enough for the three-second check to come round several times, with a tree in reach that
  // would attract a worker sent out.
  StepSeconds(10.0);
  EXPECT_EQ(hut.idleQueue->actors.size(), 1u) << "no one is sent out while the stockpile is full";
  EXPECT_EQ(tree.hitCount, 0);

  // Takes the last product out and destroys it below, which leaves 1 of 2 places filled and so
  // room for a delivery.
  isles::ProductItem* taken = stockpile.UseProduct(Count(stockpile) - 1, nullptr);
  ASSERT_NE(taken, nullptr);
  World().Destroy(taken->GetNode());
  // The paused loop looks again within 3 s and then sends the settled worker out.
  EXPECT_TRUE(StepUntil([&] { return hut.idleQueue->actors.empty(); }, 3.1));
}

TEST_F(WorkerManagerTest, AStoneMinersRockStaysClaimedUntilItRegrows) {
  // Room for 30 keeps the stockpile from filling up and pausing the trips that this test counts
  // on.
  isles::WorkerManager& hut = MakeHut(WorkerType::StoneMiner, "templates/actors/StoneMiner", {0, 0, 0}, 30);
  isles::MainResource& near = MakeRock({0, 0, 6});
  isles::MainResource& far = MakeRock({0, 0, 14});
  near.totalHitPoints = far.totalHitPoints = 40;  // more than a load, so the rock is never used up
  StepFrame();
  isles::WorkerAI& worker = *HiredWorker(hut);

  ASSERT_TRUE(StepUntil([&] { return Count(*hut.stockPileContainer) > 0 && Queued(hut, worker); }, 60.0));
  // Kept for comparison: as long as the near rock stays claimed, the second trip must not add to
  // it.
  const int nearHits = near.hitCount;
  EXPECT_GT(nearHits, 0);
  EXPECT_TRUE(near.isAvailable) << "the rock still has yield";
  EXPECT_TRUE(near.isBusy) << "and stays claimed";

  ASSERT_TRUE(StepUntil([&] { return far.hitCount > 0; }, 30.0)) << "the next trip goes to the other rock";
  EXPECT_EQ(near.hitCount, nearHits);

  // Waits for the second trip to end, so the rock is regrown while the miner is at home and not in
  // the middle of its work.
  ASSERT_TRUE(StepUntil([&] { return Queued(hut, worker); }, 60.0));
  near.RespawnInit(true);
  // The claim is not expected to be gone at once, hence a wait of up to 2 s.
  ASSERT_TRUE(StepUntil([&] { return !near.isBusy; }, 2.0));
  EXPECT_TRUE(StepUntil([&] { return near.hitCount > 0; }, 30.0)) << "a regrown rock is chosen again";
}

TEST_F(WorkerManagerTest, ACarrierEmptiesTheNearestStorageOfItsProductIntoItsOwnStockpile) {
  isles::WorkerManager& sawmill = MakeHut(WorkerType::PlankFactory, "templates/actors/Carrier", {0, 0, 0});
  isles::WorkerManager& near = MakeHut(WorkerType::Woodcutter, "templates/actors/Woodcutter", {12, 0, 0});
  isles::WorkerManager& far = MakeHut(WorkerType::Woodcutter, "templates/actors/Woodcutter", {-30, 0, 0});
  StepFrame();
  // Stops the two woodcutters, so that the carrier is the one moving logs between the stockpiles.
  HiredWorker(near)->isActive = HiredWorker(far)->isActive = false;
  Give(*near.stockPileContainer, "Log", 2);
  Give(*far.stockPileContainer, "Log", 2);
  Give(*sawmill.stockPileContainer, "Log", 1);  // its own stockpile offers logs too, but is never a source
  isles::WorkerAI& carrier = *HiredWorker(sawmill);
  carrier.isActive = false;  // carriers do not look at it
  // Two places match the two logs in the near storage, so a single trip can empty it.
  carrier.container->sequencer()->SetCapacity(2);

  // The log already there plus the two fetched make 3. The carrier must also be back in the queue,
  // so its trip is over when the counts are compared.
  ASSERT_TRUE(StepUntil([&] { return Count(*sawmill.stockPileContainer) == 3 && Queued(sawmill, carrier); }, 40.0));
  EXPECT_EQ(carrier.stockPileContainerSource.Get(), near.stockPileContainer.Get());
  EXPECT_EQ(Count(*near.stockPileContainer), 0);
  EXPECT_EQ(Count(*far.stockPileContainer), 2);
}

TEST_F(WorkerManagerTest, AHutTornDownWhileItsWorkerIsOutLeavesTheWorkerStandingWhereItIs) {
  isles::WorkerManager& hut = MakeHut(WorkerType::Woodcutter, "templates/actors/Woodcutter", {0, 0, 0});
  isles::MainResource& tree = MakeTree({0, 0, 8});
  StepFrame();
  isles::WorkerAI& worker = *HiredWorker(hut);
  // Hired workers hang under the hut's node, and destroying that node would take the worker with
  // it. Passing true keeps its place in the world.
  worker.GetNode().SetParent(nullptr, true);  // a worker that outlives its hut
  // The hut is destroyed right after the first hit, with the work routine still under way.
  ASSERT_TRUE(StepUntil([&] { return tree.hitCount > 0; }, 15.0));

  // The work routine belongs to the hut: it must end with it rather than run on into a manager that is gone.
  World().Destroy(hut.GetNode());
  StepSeconds(30.0);
  // The owner reference reads as empty once the hut is destroyed, although nothing in the test
  // clears it.
  EXPECT_FALSE(worker.owner);
  EXPECT_FALSE(Sleeping(worker)) << "no one sends it back to a queue";
}

}  // namespace
