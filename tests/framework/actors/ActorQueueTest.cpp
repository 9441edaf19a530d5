// Actor queues: settling, ranking of newcomers, taking the head, and the path layout past the end of its path.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationControllerAsset.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavigationAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/nav/PathCurve.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/setup/EngineTypes.h"
#include "framework/actors/ActorBase.h"
#include "framework/actors/ActorQueue.h"
#include "framework/actors/ActorQueuePath.h"
#include "framework/core/VectorExtensions.h"
#include "tests/kit/WorldFixture.h"

namespace {

using engine::SceneNode;
using engine::Vec3;
using isles::ActorBase;
using isles::ActorQueue;
using isles::ActorQueuePath;
using isles::VectorExtensions;

// Gives each test a flat floor with a navigation mesh, plus helpers that make actors and queues on
// it. The mesh is built in the constructor, before any agent exists, because the actors walk to
// their slots and newcomers are ranked by path distance.
class ActorQueueTest : public testkit::WorldFixture {
 protected:
  ActorQueueTest() {
    engine::NavBuildInput floor;
    floor.planes.push_back({Vec3(0.0f), engine::Vec2(40.0f, 40.0f)});
    // Throws because a fatal gtest assertion can't be used in a constructor. MakeActor does the
    // same, since it has to return a reference.
    if (!World().GetSystem<engine::NavigationSystem>().BuildMesh(floor, {})) {
      throw std::runtime_error("the navigation mesh did not build");
    }
  }

  // With `animated`, the actor plays the workers' controller ("Walk" and "Idle" triggers).
  ActorBase& MakeActor(const Vec3& at, bool animated = false) {
    SceneNode& node = CreateNode("actor" + std::to_string(++actorCount_));
    node.SetPosition(at);
    if (animated) {
      engine::TypeRegistry::Global().Use(&engine::RegisterEngineTypes);
      auto controller = engine::Resources::Load<engine::AnimationControllerAsset>("animations/Worker");
      if (!controller) throw std::runtime_error("no animation controller in content");
      node.AddComponent<engine::AnimationController>().SetController(controller.Get());
    }
    auto& agent = node.AddComponent<engine::NavigationAgent>();
    agent.radius = 0.1f;  // slots may sit closer than two default radii
    agent.speed = 4.0f;
    // Added last, when the agent and, if asked for, the animation controller are already on the
    // node.
    return node.AddComponent<ActorBase>();
  }

  ActorQueue& MakeStraightQueue(const Vec3& at, const Vec3& offset) {
    SceneNode& node = CreateNode("queue");
    node.SetPosition(at);
    auto& queue = node.AddComponent<ActorQueue>();
    queue.capacity = -1;
    // The step from one slot to the next: with (1, 0, 0) the slots lie at the queue's position,
    // then 1, 2 and so on along x.
    queue.arangeOffset = offset;
    return queue;
  }

  // A path queue at the origin whose path runs `length` metres along +x; slots one metre apart, no jitter.
  ActorQueuePath& MakePathQueue(float length) {
    SceneNode& node = CreateNode("pathQueue");
    auto& path = node.AddComponent<engine::PathCurve>();
    path.points = {Vec3(0.0f), Vec3(length, 0.0f, 0.0f)};
    auto& queue = node.AddComponent<ActorQueuePath>();
    queue.capacity = -1;
    queue.actorDistance = 1.0f;
    return queue;
  }

  // False for an actor that isn't in the queue as well as for one still on its way. The const_cast
  // is there only to build the lookup key; the actor isn't changed.
  static bool Settled(const ActorQueue& queue, const ActorBase& actor) {
    const auto it = queue.actorStates.find(engine::Ref<ActorBase>(const_cast<ActorBase&>(actor)));
    return it != queue.actorStates.end() && it->second;
  }
  // An empty queue counts as settled.
  static bool AllSettled(const ActorQueue& queue) {
    for (const auto& [actor, settled] : queue.actorStates) {
      if (!settled) return false;
    }
    return true;
  }

  // The limit is in world time, not real time. The condition is tested once before each frame and
  // once more after the last, so a state reached in the final frame still counts, and a condition
  // that also records what it sees gets to sample each frame.
  bool StepUntil(const std::function<bool()>& done, double seconds) {
    const double end = World().GetTime().time + seconds;
    while (World().GetTime().time < end) {
      if (done()) return true;
      StepFrame();
    }
    return done();
  }

  static float DistanceXZ(const ActorBase& actor, const Vec3& point) {
    return VectorExtensions::DistanceXZ(actor.GetNode().GetPosition(), point);
  }

 private:
  int actorCount_ = 0;
};

// A forced check accepts the head from the moment it is added, while an unforced one waits until
// it is settled. Settling takes the walk, then 0.1 s of turning and a 2 s pause: 2.0 s after
// arrival is too early, 2.3 s is past the 2.1 s needed. Pull removes the actor from both the line
// and the state map.
TEST_F(ActorQueueTest, ANewcomerCanBePulledOnlyAfterWalkingInTurningAndTwoSecondsMoreUnlessForced) {
  ActorQueue& queue = MakeStraightQueue(Vec3(0.0f), Vec3(1, 0, 0));
  ActorBase& actor = MakeActor(Vec3(6, 0, 0));
  StepFrame();
  queue.Add(actor);

  EXPECT_TRUE(queue.CanPull(true));
  EXPECT_FALSE(queue.CanPull(false));
  ASSERT_TRUE(StepUntil([&] { return DistanceXZ(actor, Vec3(0.0f)) < ActorQueue::kSlotReachedDistance; }, 10.0));
  // The turn takes 0.1 s and the pause 2 s; a little short of both, the head is still not settled.
  StepSeconds(2.0);
  EXPECT_FALSE(queue.CanPull(false));
  StepSeconds(0.3);
  EXPECT_TRUE(queue.CanPull(false));
  EXPECT_EQ(queue.Pull(), &actor);
  EXPECT_TRUE(queue.actors.empty());
  EXPECT_TRUE(queue.actorStates.empty());
}

// The close actor stands about 0.22 from the first slot, within reach of it, so its walk animation
// must not start at all. The other has several metres to go and must be seen walking.
TEST_F(ActorQueueTest, AnActorAlreadyWithinReachOfItsSlotOnlyTurnsWhileOneFartherAwayWalks) {
  ActorQueue& queue = MakeStraightQueue(Vec3(0.0f), Vec3(1, 0, 0));
  ActorBase& close = MakeActor(Vec3(0.2f, 0, 0.1f), true);
  ActorBase& away = MakeActor(Vec3(6, 0, 3), true);
  StepFrame();
  queue.Add(close);
  queue.Add(away);

  // Collected over all frames, because by the time both have settled they are back in "Idle" and
  // the final state no longer tells who walked.
  bool closeWalked = false, awayWalked = false;
  ASSERT_TRUE(StepUntil(
      [&] {
        closeWalked |= close.animator->GetCurrentStateName() == "Walk";
        awayWalked |= away.animator->GetCurrentStateName() == "Walk";
        return AllSettled(queue);
      },
      20.0));
  EXPECT_FALSE(closeWalked);
  EXPECT_TRUE(awayWalked);
  EXPECT_EQ(close.animator->GetCurrentStateName(), "Idle");
  EXPECT_EQ(away.animator->GetCurrentStateName(), "Idle");
  EXPECT_EQ(queue.actors.front().Get(), &close);
}

// The order of adding doesn't count among newcomers; the distance to the gathering point does.
// From (1, 0, 0) the near actor is 2 metres away and the far one 11, so near goes first although
// it was added second. The settled head keeps both its place and its state.
TEST_F(ActorQueueTest, TwoNewcomersQueueBehindTheSettledActorsInOrderOfTheirPathDistance) {
  ActorQueue& queue = MakeStraightQueue(Vec3(0.0f), Vec3(1, 0, 0));
  ActorBase& first = MakeActor(Vec3(0, 0, 2));
  StepFrame();
  queue.Add(first);
  // The head must be settled first: the gathering point lies behind the settled actors, and an
  // unsettled head would still be ranked with the newcomers.
  ASSERT_TRUE(StepUntil([&] { return queue.CanPull(false); }, 10.0));

  // Added far one first: the gathering point is one step behind the settled head, at (1, 0, 0).
  ActorBase& far = MakeActor(Vec3(12, 0, 0));
  ActorBase& near = MakeActor(Vec3(3, 0, 0));
  StepFrame();
  queue.Add(far);
  queue.Add(near);
  StepFrames(4);  // one frame per newcomer to find its path, then the ranking

  ASSERT_EQ(queue.actors.size(), 3u);
  EXPECT_EQ(queue.actors[0].Get(), &first);
  EXPECT_EQ(queue.actors[1].Get(), &near);
  EXPECT_EQ(queue.actors[2].Get(), &far);
  EXPECT_TRUE(Settled(queue, first));
  EXPECT_FALSE(Settled(queue, near));

  ASSERT_TRUE(StepUntil([&] { return AllSettled(queue); }, 20.0));
  EXPECT_LT(DistanceXZ(near, Vec3(1, 0, 0)), ActorQueue::kSlotReachedDistance);
  EXPECT_LT(DistanceXZ(far, Vec3(2, 0, 0)), ActorQueue::kSlotReachedDistance);
}

// Being settled is a property of the actor and not of its slot. The second actor has to move up
// one step, but it doesn't go through the turn and pause again.
TEST_F(ActorQueueTest, AfterTheHeadLeavesTheNextSettledActorCanBePulledAtOnce) {
  ActorQueue& queue = MakeStraightQueue(Vec3(0.0f), Vec3(1, 0, 0));
  ActorBase& first = MakeActor(Vec3(0, 0, 1));
  ActorBase& second = MakeActor(Vec3(1, 0, 1));
  StepFrame();
  queue.Add(first);
  queue.Add(second);
  ASSERT_TRUE(StepUntil([&] { return AllSettled(queue); }, 20.0));

  ActorBase* head = queue.Pull();
  ASSERT_NE(head, nullptr);
  EXPECT_TRUE(queue.CanPull(false));  // still walking up to the front slot, but settled for good
  StepFrame();
  EXPECT_TRUE(queue.CanPull(false));
}

// Force overrides the wait for settling but can't produce an actor from an empty line. Remove
// reports whether the actor was in the queue.
TEST_F(ActorQueueTest, PullingAnEmptyQueueOrRemovingAStrangerChangesNothing) {
  ActorQueue& queue = MakeStraightQueue(Vec3(0.0f), Vec3(1, 0, 0));
  ActorBase& member = MakeActor(Vec3(0, 0, 1));
  ActorBase& stranger = MakeActor(Vec3(3, 0, 3));
  StepFrame();

  EXPECT_EQ(queue.Pull(), nullptr);
  EXPECT_FALSE(queue.CanPull(true));
  queue.Add(member);
  EXPECT_FALSE(queue.Remove(stranger));
  ASSERT_EQ(queue.actors.size(), 1u);
  EXPECT_TRUE(queue.Remove(member));
  EXPECT_TRUE(queue.actors.empty());
  EXPECT_FALSE(queue.CanPull(true));
}

// The queue must cope with an entry whose actor is gone: it passes over it, hands out the
// remaining one, and is then empty.
TEST_F(ActorQueueTest, AnActorDestroyedWhileQueuedLeavesTheLine) {
  ActorQueue& queue = MakeStraightQueue(Vec3(0.0f), Vec3(1, 0, 0));
  ActorBase& gone = MakeActor(Vec3(0, 0, 1));
  ActorBase& stays = MakeActor(Vec3(2, 0, 1));
  StepFrame();
  queue.Add(gone);
  queue.Add(stays);
  World().Destroy(gone.GetNode());
  StepFrame();

  EXPECT_TRUE(queue.CanPull(true));
  EXPECT_EQ(queue.Pull(), &stays);
  EXPECT_EQ(queue.Pull(), nullptr);
}

// The path length and the expected x of the sixth slot; the stream operator gives a failing case a
// readable name.
struct PathEndCase {
  float length;     // path length over slot spacing, the spacing being 1
  float slotFiveX;  // where the sixth actor (index 5) ends up
  friend std::ostream& operator<<(std::ostream& out, const PathEndCase& c) { return out << "length " << c.length; }
};

// Reuses the queue helpers for a test that runs once per path length.
class ActorQueuePathEndTest : public ActorQueueTest, public ::testing::WithParamInterface<PathEndCase> {};

// The path runs along x with slots 1 metre apart. It counts as holding round(length) steps, and a
// slot beyond that lies at the end point plus the steps left over: x = length + (5 -
// round(length)). For 4.3 that is 4.3 + 1 = 5.3, while 4.6 rounds up to 5, leaves no step over and
// puts the slot on the end point itself.
TEST_P(ActorQueuePathEndTest, SlotsPastThePathEndLineUpFromItsEndPointInItsDirection) {
  const PathEndCase c = GetParam();
  ActorQueuePath& queue = MakePathQueue(c.length);
  ActorBase* line[6];
  for (int i = 0; i < 5; ++i) line[i] = &MakeActor(Vec3(static_cast<float>(i), 0, 4));
  line[5] = &MakeActor(Vec3(7, 0, 4));
  StepFrame();
  for (int i = 0; i < 5; ++i) queue.Add(*line[i]);
  // The first five have to be settled before the sixth is added, because the number of settled
  // actors decides where a newcomer gathers.
  ASSERT_TRUE(StepUntil([&] { return AllSettled(queue); }, 20.0));

  // Five settled actors put the gathering point past the end, so the step turns to the path's end direction.
  queue.Add(*line[5]);
  ASSERT_TRUE(StepUntil([&] { return AllSettled(queue); }, 20.0));

  EXPECT_NEAR(queue.arangeOffset.x, 1.0f, 1e-3f);
  EXPECT_NEAR(queue.arangeOffset.z, 0.0f, 1e-3f);
  // Checks the computed slot exactly; the next line checks that the actor really walked there,
  // within the reach distance.
  EXPECT_NEAR(queue.SlotPosition(5).x, c.slotFiveX, 1e-3f);
  EXPECT_LT(DistanceXZ(*line[5], Vec3(c.slotFiveX, 0, 0)), ActorQueue::kSlotReachedDistance);
  EXPECT_EQ(queue.actors.back().Get(), line[5]);
}

INSTANTIATE_TEST_SUITE_P(PathLengths, ActorQueuePathEndTest,
                         ::testing::Values(PathEndCase{4.3f, 5.3f},    // rounds to 4: one step past the end
                                           PathEndCase{4.6f, 4.6f},    // rounds to 5: on the end point
                                           PathEndCase{4.5f, 5.5f}));  // a half rounds to even 4: one step past

// Rounding halves away from zero would turn 0.5 into 1 and 2.5 into 3, and in a path queue that
// shifts the slots past the end by a whole step. Values just off a half, 3.49 and 3.51, go to the
// nearest number as usual.
TEST(ActorQueuePathRounding, HalvesRoundToTheEvenNeighbour) {
  struct Case {
    float value;
    int rounded;
  };
  for (const Case c : {Case{0.5f, 0}, Case{1.5f, 2}, Case{2.5f, 2}, Case{3.49f, 3}, Case{3.51f, 4}, Case{4.0f, 4}}) {
    EXPECT_EQ(ActorQueuePath::RoundHalfToEven(c.value), c.rounded) << c.value;
  }
}

}  // namespace
