// The transfer routine of a transfer point: timing, which side serves, re-checks after each wait, stopping.
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "framework/actors/ActorBase.h"
#include "framework/actors/DemanderActorBase.h"
#include "framework/actors/SupplierActorBase.h"
#include "framework/core/ProductItem.h"
#include "tests/framework/core/TransferTestScene.h"

namespace transfertest {
namespace {

using engine::SceneNode;

constexpr double kFrame = 1.0 / 60.0;  // the fixture's frame time

class TransferRoutineTest : public TransferTest {};

// A move takes a 0.3 s wait while the ring fills, then another 0.3 s passes before the next wait.
// The moves fall at 0.3, 0.9, 1.5, 2.1 and 2.7 s.
TEST_F(TransferRoutineTest, APlayerWithFiveLogsHandsOneOverEverySixTenthsOfASecondEachAfterAFullRing) {
  auto& point = MakePoint({.definitions = {&log}, .ownCapacity = 10, .demand = true});
  SceneNode& player = MakeInteractor("Player", 10, {&log, &log, &log, &log, &log});
  point.Activate(player);

  std::vector<double> moments;
  const double start = Now();
  // The time limit ends the loop if the transfer stalls; the size check below then fails instead
  // of the test hanging.
  while (Count(*point.container, log) < 5 && Now() - start < 5.0) {
    const int before = Count(*point.container, log);
    StepFrame();
    // A move is noticed at the end of the frame it happened in, which is why the times below are
    // compared with a tolerance of one and a half frames.
    if (Count(*point.container, log) != before) moments.push_back(Now() - start);
  }

  ASSERT_EQ(moments.size(), 5u);
  EXPECT_NEAR(moments[0], 0.3, 1.5 * kFrame);
  for (std::size_t i = 1; i < moments.size(); ++i) EXPECT_NEAR(moments[i] - moments[i - 1], 0.6, 1.5 * kFrame);
  EXPECT_EQ(Count(ContainerOf(player), log), 0);

  RecordingProgressCanvas& label = LabelOf(point);
  ASSERT_EQ(label.stops.size(), 5u);
  for (const auto& stop : label.stops) {
    EXPECT_EQ(stop.key, &point.GetNode()) << "demand rings are keyed by the point's own container";
    // The ring must be full when it is taken away, so the product moves at the end of the wait and
    // not before.
    EXPECT_FLOAT_EQ(stop.fillWhenStopped, 1.0f);
  }
}

TEST_F(TransferRoutineTest, ActivatingAgainRestartsTheRoutineInsteadOfAddingASecondOne) {
  auto& point = MakePoint({.definitions = {&log}, .ownCapacity = 10, .demand = true});
  SceneNode& player = MakeInteractor("Player", 10, {&log, &log, &log, &log});
  point.Activate(player);
  StepSeconds(0.1);
  point.Activate(player);

  // Now at 0.45 s: the restarted wait ended at 0.4, so one log has moved. A first routine still
  // running would have added its own at 0.3.
  StepSeconds(0.35);
  EXPECT_EQ(Count(*point.container, log), 1) << "the restarted wait began 0.1 s later";
  StepSeconds(0.6);
  EXPECT_EQ(Count(*point.container, log), 2);
  EXPECT_EQ(point.containersDict.size(), 1u);
}

TEST_F(TransferRoutineTest, LeavingDuringASupplyWaitCancelsTheMoveAndRemovesTheInteractorsRingAtOnce) {
  auto& point =
      MakePoint({.definitions = {&plank}, .ownCapacity = 5, .ownContents = {&plank, &plank}, .supply = true});
  SceneNode& player = MakeInteractor("Player", 10);
  point.Activate(player);
  StepSeconds(0.15);
  RecordingProgressCanvas& label = LabelOf(point);
  ASSERT_NE(label.RingOf(player), nullptr);

  point.Deactivate(player);

  // No frame is stepped in between, so Deactivate itself has to remove the ring.
  EXPECT_EQ(label.RingOf(player), nullptr);
  ASSERT_FALSE(label.stops.empty());
  EXPECT_TRUE(label.stops.back().anim);
  // Well past the end of the 0.3 s wait, so a move that had merely been delayed would show up.
  StepSeconds(1.0);
  EXPECT_EQ(Count(ContainerOf(player), plank), 0);
  EXPECT_EQ(Count(*point.container, plank), 2);
  EXPECT_TRUE(point.containersDict.empty());
}

TEST_F(TransferRoutineTest, LeavingDuringADemandWaitCancelsTheMoveButTheSharedRingFillsUpAndThenGoes) {
  auto& point = MakePoint({.definitions = {&log}, .ownCapacity = 5, .demand = true});
  SceneNode& player = MakeInteractor("Player", 10, {&log, &log});
  point.Activate(player);
  StepSeconds(0.15);

  point.Deactivate(player);

  RecordingProgressCanvas& label = LabelOf(point);
  engine::ImageElement* ring = label.RingOf(point.GetNode());
  ASSERT_NE(ring, nullptr) << "the ring is keyed by the point, not by the one who left";
  // 0.15 + 0.2 s is just past the 0.3 s wait, so the ring has run to its end and gone although
  // nobody is left to deliver.
  StepSeconds(0.2);
  EXPECT_EQ(label.RingOf(point.GetNode()), nullptr);
  EXPECT_FLOAT_EQ(label.stops.back().fillWhenStopped, 1.0f);
  StepSeconds(1.0);
  EXPECT_EQ(Count(ContainerOf(player), log), 2);
  EXPECT_EQ(Count(*point.container, log), 0);
}

// Both points are full at 2 of 2. The one that only demands can do nothing, while the other turns
// to supplying and hands over one log: 3 + 1 = 4 for the interactor and 2 - 1 = 1 left.
TEST_F(TransferRoutineTest, AFullDropOffPointTakesNothingAndStartsGivingWhenItAlsoSupplies) {
  auto& dropOnly =
      MakePoint({.definitions = {&log}, .ownCapacity = 2, .ownContents = {&log, &log}, .demand = true}, "DropOnly");
  auto& both = MakePoint(
      {.definitions = {&log}, .ownCapacity = 2, .ownContents = {&log, &log}, .demand = true, .supply = true},
      "Both");
  SceneNode& first = MakeInteractor("First", 10, {&log, &log, &log});
  SceneNode& second = MakeInteractor("Second", 10, {&log, &log, &log});
  dropOnly.Activate(first);
  both.Activate(second);

  StepSeconds(0.35);

  EXPECT_EQ(Count(ContainerOf(first), log), 3);
  EXPECT_EQ(Count(*dropOnly.container, log), 2);
  EXPECT_EQ(Count(ContainerOf(second), log), 4) << "the full point gave one log";
  EXPECT_EQ(Count(*both.container, log), 1);
}

TEST_F(TransferRoutineTest, AtAPointWithBothJobsTheMarkersDecideWhichWayProductsGo) {
  struct Case {
    const char* name;
    bool demander;
    bool supplier;
    // Actor and point start with two logs each. After one move the actor has 1 if it was taken
    // from and 3 if it was given to; the point has the rest of the 4.
    int actorLogsAfterOneMove;
  };
  const Case cases[] = {
      {"no marker: taking comes first", false, false, 1},
      {"demander: only given to", true, false, 3},
      {"supplier: only taken from", false, true, 1},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    auto& point = MakePoint(
        {.definitions = {&log}, .ownCapacity = 5, .ownContents = {&log, &log}, .demand = true, .supply = true});
    SceneNode& actor = MakeInteractor("Actor", 5, {&log, &log});
    actor.AddComponent<isles::ActorBase>();
    if (test.demander) actor.AddComponent<isles::DemanderActorBase>();
    if (test.supplier) actor.AddComponent<isles::SupplierActorBase>();
    point.Activate(actor);

    // Time for exactly one move, at 0.3 s; the next would come at 0.9.
    StepSeconds(0.35);

    EXPECT_EQ(Count(ContainerOf(actor), log), test.actorLogsAfterOneMove);
    EXPECT_EQ(Count(*point.container, log), 4 - test.actorLogsAfterOneMove);
    // Destroyed at once, so the next case does not meet this point and actor.
    World().DestroyImmediate(point.GetNode());
    World().DestroyImmediate(actor);
  }
}

TEST_F(TransferRoutineTest, APointWithBothSidesMovesOneProductPerCycleAndTakesBeforeItGives) {
  auto& point = MakePoint(
      {.definitions = {&log, &plank}, .ownCapacity = 5, .ownContents = {&plank}, .demand = true, .supply = true});
  SceneNode& player = MakeInteractor("Player", 5, {&log, &log});
  point.Activate(player);

  // Moves fall at 0.3 and 0.9 s, and both go to the logs. The plank would have its turn only after
  // there is nothing left to take.
  StepSeconds(1.0);

  EXPECT_EQ(Count(ContainerOf(player), log), 0) << "two cycles, two logs taken";
  EXPECT_EQ(Count(ContainerOf(player), plank), 0) << "nothing given while there was something to take";
  EXPECT_EQ(Count(*point.container, log), 2);
}

// The point is empty, so it has nothing to give. It must then stay idle and not fall back on
// taking the logs, although it demands them and has room.
TEST_F(TransferRoutineTest, ADemanderWithNothingToReceiveIsNotTakenFrom) {
  auto& point = MakePoint({.definitions = {&log}, .ownCapacity = 5, .demand = true, .supply = true});
  SceneNode& actor = MakeInteractor("Actor", 5, {&log, &log});
  actor.AddComponent<isles::DemanderActorBase>();
  point.Activate(actor);

  StepSeconds(1.0);

  EXPECT_EQ(Count(ContainerOf(actor), log), 2);
}

TEST_F(TransferRoutineTest, ASinkUsesUpTheFirstKindOfItsListThatTheInteractorHas) {
  // Demand without a capacity of its own makes the point a sink, which stores nothing.
  auto& sink = MakePoint({.definitions = {&stone, &plank, &log}, .demand = true});
  SceneNode& player = MakeInteractor("Player", 10, {&log, &plank, &log, &plank});
  sink.Activate(player);

  // The player has no stone and got a log first, yet a plank goes first: the order of the point's
  // list decides, not that of the player's products.
  StepSeconds(0.35);
  EXPECT_EQ(Count(ContainerOf(player), plank), 1);
  EXPECT_EQ(Count(ContainerOf(player), log), 2);
  EXPECT_EQ(LabelOf(sink).started.front(), &sink.GetNode()) << "a sink's ring is keyed by the point itself";

  // Now at 2.15 s, after the moves at 0.3, 0.9, 1.5 and 2.1, which use up all four products.
  StepSeconds(1.8);
  EXPECT_EQ(ContainerOf(player).productCount(), 0);
  // One more frame, so that the last used-up product is gone before the search.
  StepFrame();
  std::vector<isles::ProductItem*> left;
  World().FindComponents(left, true);
  EXPECT_TRUE(left.empty()) << "used-up products are destroyed";
}

TEST_F(TransferRoutineTest, ASourceMakesProductsOfItsKindsUntilTheInteractorIsFull) {
  auto& source = MakePoint({.definitions = {&log, &stone}, .supply = true});
  SceneNode& player = MakeInteractor("Player", 3);
  source.Activate(player);

  StepSeconds(3.0);

  isles::ProductContainerBase& carried = ContainerOf(player);
  EXPECT_EQ(carried.productCount(), 3);
  // The sum is checked and not the number of either kind, so the test does not depend on which
  // kind the source picks.
  EXPECT_EQ(Count(carried, log) + Count(carried, stone), 3);
  // A fourth wait would already have begun within the 3 s if the full container were noticed only
  // at the end of a wait.
  EXPECT_EQ(LabelOf(source).started.size(), 3u) << "no waits once the interactor is full";
}

TEST_F(TransferRoutineTest, AProductTakenElsewhereDuringTheWaitIsNotMoved) {
  auto& point = MakePoint({.definitions = {&log}, .ownCapacity = 5, .demand = true});
  SceneNode& player = MakeInteractor("Player", 10, {&log});
  point.Activate(player);
  StepSeconds(0.15);

  // The product leaves the container halfway through the wait. What was chosen when the wait began
  // has to be checked again when it ends.
  isles::ProductItem* taken = ContainerOf(player).UseProduct(&log, nullptr);
  ASSERT_NE(taken, nullptr);
  World().Destroy(taken->GetNode());
  StepSeconds(0.3);

  EXPECT_EQ(point.container->productCount(), 0);
}

// Both waits may start because one place is free in a container of 3. When they end, the first
// delivery fills that place and the second has to notice it, so one log stays with its owner.
TEST_F(TransferRoutineTest, TwoDeliveriesForTheLastPlaceMoveOnlyOneProduct) {
  auto& point = MakePoint({.definitions = {&log}, .ownCapacity = 3, .ownContents = {&log, &log}, .demand = true});
  SceneNode& first = MakeInteractor("First", 5, {&log});
  SceneNode& second = MakeInteractor("Second", 5, {&log});
  point.Activate(first);
  point.Activate(second);

  StepSeconds(1.0);

  EXPECT_EQ(point.container->productCount(), 3);
  EXPECT_EQ(ContainerOf(first).productCount() + ContainerOf(second).productCount(), 1);
}

TEST_F(TransferRoutineTest, TheRoutineOfAnActorRunsOnTheActorAndEndsWithIt) {
  auto& point = MakePoint({.definitions = {&log}, .ownCapacity = 5, .demand = true});
  SceneNode& actorNode = MakeInteractor("Actor", 5, {&log, &log, &log});
  auto& actor = actorNode.AddComponent<isles::ActorBase>();
  point.Activate(actorNode);
  StepSeconds(0.35);
  ASSERT_EQ(point.container->productCount(), 1);

  // The point itself is not told anything. The transfer stops because its routine belongs to the
  // actor; otherwise a second log would follow at 0.9 s.
  actor.StopAllRoutines();
  StepSeconds(1.0);

  EXPECT_EQ(point.container->productCount(), 1);
}

TEST_F(TransferRoutineTest, ARoutineOnAnActorStopsQuietlyWhenThePointIsDestroyed) {
  auto& point = MakePoint({.definitions = {&log}, .ownCapacity = 5, .demand = true});
  SceneNode& actorNode = MakeInteractor("Actor", 5, {&log, &log});
  actorNode.AddComponent<isles::ActorBase>();
  point.Activate(actorNode);
  StepSeconds(0.1);

  // The routine lives on the actor, so it outlives the point and wakes from its wait without one.
  // It has to end there and leave the actor's logs untouched.
  World().Destroy(point.GetNode());
  StepSeconds(1.0);

  EXPECT_EQ(ContainerOf(actorNode).productCount(), 2);
}

TEST_F(TransferRoutineTest, AnInteractorWithoutAContainerIsIgnored) {
  auto& point = MakePoint({.definitions = {&log}, .ownCapacity = 5, .demand = true});
  SceneNode& bystander = CreateNode("Bystander");

  point.Activate(bystander);
  // The bystander was never entered in containersDict, so this also covers leaving without having
  // been taken in.
  point.Deactivate(bystander);

  EXPECT_TRUE(point.containersDict.empty());
  EXPECT_TRUE(LabelOf(point).started.empty());
}

}  // namespace
}  // namespace transfertest
