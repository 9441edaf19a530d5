// The walk protocol of actors, their carry pose, and what stopping an actor's routines does.
#include <gtest/gtest.h>

#include "engine/anim/AnimationController.h"
#include "engine/nav/NavigationAgent.h"
#include "framework/actors/ActorBase.h"
#include "framework/core/VectorExtensions.h"
#include "tests/framework/actors/ActorTestScene.h"

namespace actortest {
namespace {

class ActorWalkTest : public ActorScene {};

TEST_F(ActorWalkTest, TheCreationHookFindsTheAnimatorAgentAndContainerOnItsNode) {
  isles::ActorBase& actor = MakeActor<isles::ActorBase>("Walker", Vec3(0.0f));
  // A capacity of -2 builds the node without a container; the hook must then leave the reference
  // empty and still complete.
  isles::ActorBase& empty = MakeActor<isles::ActorBase>("Empty-handed", Vec3(2.0f, 0.0f, 0.0f), -2);

  EXPECT_EQ(actor.animator.Get(), actor.GetNode().GetComponent<engine::AnimationController>());
  EXPECT_EQ(actor.agent.Get(), actor.GetNode().GetComponent<engine::NavigationAgent>());
  EXPECT_EQ(actor.container.Get(), actor.GetNode().GetComponent<isles::ProductContainerBase>());
  EXPECT_TRUE(actor.agent);
  EXPECT_FALSE(empty.container);
  // A new actor has no job until one is assigned to it.
  EXPECT_FALSE(actor.demandJob);
}

struct NearCase {
  const char* what;
  Vec3 target;
};

TEST_F(ActorWalkTest, ATargetInReachStillStartsTheWalkThenFiresIdleAtTheFirstCheckAndEndsThreeFramesIn) {
  const NearCase cases[] = {
      {"within half a metre", Vec3(0.3f, 0.0f, 0.35f)},
      {"only higher up", Vec3(0.0f, 1.5f, 0.0f)},
  };
  for (const NearCase& c : cases) {
    SCOPED_TRACE(c.what);
    isles::ActorBase& actor = MakeActor<isles::ActorBase>(c.what, Vec3(0.0f));
    const engine::RoutineHandle walk = actor.Walk(c.target, "Walk", "Idle", false);
    // Walk only starts the routine; its first step, which fires the trigger, runs with the next
    // frame.
    EXPECT_FALSE(actor.animator->IsTriggerSet("Walk"));

    StepFrame();
    EXPECT_TRUE(actor.animator->IsTriggerSet("Walk"));
    EXPECT_FALSE(actor.animator->IsTriggerSet("Idle"));
    // The path may still be in the making or already there after one frame, and either shows that
    // the destination was set.
    EXPECT_TRUE(actor.agent->pathPending() || actor.agent->hasPath());

    StepFrame();
    EXPECT_TRUE(actor.animator->IsTriggerSet("Idle"));
    // Idle fires one frame before the routine ends, so a caller that waits on the handle resumes
    // after the trigger.
    EXPECT_TRUE(walk.IsRunning());

    StepFrame();
    EXPECT_FALSE(walk.IsRunning());
    // Removes the actor before the next case, which places its own at the same spot.
    World().Destroy(actor.GetNode());
    StepFrame();
  }
}

TEST_F(ActorWalkTest, AWalkEndsOnlyOnceTheActorIsWithinHalfAMetreHorizontally) {
  isles::Actor& actor = MakeActor("Walker", Vec3(0.0f));
  const Vec3 target(6.0f, 0.0f, 4.0f);
  const engine::RoutineHandle walk = actor.Walk(target, "Walk", "Idle", false);

  // The target is about 7.2 m away, too far for ten frames, so the walk must still be running and
  // Idle not yet fired.
  StepFrames(10);
  EXPECT_TRUE(walk.IsRunning());
  EXPECT_FALSE(actor.animator->IsTriggerSet("Idle"));
  ASSERT_TRUE(StepUntil([&] { return !walk.IsRunning(); }, 10.0));
  // Leaves 0.1 m beyond the half metre for movement between the routine's last check and this
  // reading.
  EXPECT_LE(isles::VectorExtensions::DistanceXZ(actor.GetNode().GetPosition(), target), 0.6f);
  EXPECT_TRUE(actor.animator->IsTriggerSet("Idle"));
}

TEST_F(ActorWalkTest, TheFrameworkActorSendsItsAgentToGroundLevelWhateverTheTargetsHeight) {
  isles::Actor& actor = MakeActor("Walker", Vec3(0.0f));

  // The target is 12 m above the mesh. The actor has to replace that height with ground level
  // before it hands the point to its agent, or the agent would report a target away from the mesh.
  actor.Walk(Vec3(5.0f, 12.0f, -3.0f), "Walk", "Idle", false);
  StepFrame();

  const Vec3 destination = actor.agent->destination();
  EXPECT_NEAR(destination.x, 5.0f, 0.05f);
  EXPECT_NEAR(destination.y, 0.0f, 0.2f);  // the mesh surface lies within a cell height of 0
  EXPECT_NEAR(destination.z, -3.0f, 0.05f);
  EXPECT_FALSE(Log().Has("not near the navigation mesh"));
}

TEST_F(ActorWalkTest, EmptyTriggerNamesLeaveTheAnimationAlone) {
  isles::Actor& actor = MakeActor("Walker", Vec3(0.0f));
  // The target is within reach, so three frames are enough for the whole walk, and both places
  // that would fire a trigger have been passed.
  const engine::RoutineHandle walk = actor.Walk(Vec3(0.2f, 0.0f, 0.0f), "", "", false);

  StepFrames(3);

  EXPECT_FALSE(walk.IsRunning());
  EXPECT_FALSE(actor.animator->IsTriggerSet("Walk"));
  EXPECT_FALSE(actor.animator->IsTriggerSet("Idle"));
}

TEST_F(ActorWalkTest, StoppingAllRoutinesEndsTheWalkButTheAgentKeepsItsDestination) {
  isles::Actor& actor = MakeActor("Walker", Vec3(0.0f));
  const Vec3 far(10.0f, 0.0f, 0.0f);
  const engine::RoutineHandle first = actor.Walk(far, "Walk", "Idle", false);
  // Gives the first walk time to set its destination, which is what must survive the stop below.
  StepFrames(5);

  // The final `true` stops the actor's other routines at the call itself, so the first handle is
  // already dead before another frame runs.
  const engine::RoutineHandle second = actor.Walk(Vec3(0.0f, 0.0f, 8.0f), "Walk", "Idle", true);
  EXPECT_FALSE(first.IsRunning());
  EXPECT_TRUE(second.IsRunning());
  actor.StopAllRoutines();
  EXPECT_FALSE(second.IsRunning());

  // The second walk never reached its destination step, so the agent still heads for the first target.
  EXPECT_TRUE(StepUntil(
      [&] { return isles::VectorExtensions::DistanceXZ(actor.GetNode().GetPosition(), far) < 0.6f; }, 10.0));
}

TEST_F(ActorWalkTest, SetCoroutineStopsTheOtherRoutinesOnlyWhenAskedTo) {
  isles::Actor& actor = MakeActor("Walker", Vec3(0.0f));
  const engine::RoutineHandle walk = actor.Walk(Vec3(9.0f, 0.0f, 0.0f), "Walk", "Idle", false);

  // With `false` the new routine runs beside the walk, and both handles stay alive.
  const engine::RoutineHandle kept = actor.SetCoroutine(actor.WalkCR(Vec3(0.0f), "", ""), false);
  EXPECT_TRUE(walk.IsRunning());
  EXPECT_TRUE(kept.IsRunning());

  // With `true` both earlier routines end, including the one started through SetCoroutine itself,
  // and only the new one is left.
  actor.SetCoroutine(actor.WalkCR(Vec3(0.0f), "", ""), true);
  EXPECT_FALSE(walk.IsRunning());
  EXPECT_FALSE(kept.IsRunning());
}

TEST_F(ActorWalkTest, TheCarryLayerWeighsOneWhileTheStackHoldsAProductAndZeroOtherwise) {
  struct Case {
    int products;
    float weight;
  };
  const Case cases[] = {{0, 0.0f}, {1, 1.0f}, {3, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.products);
    isles::Actor& actor = MakeActor("Carrier", Vec3(0.0f), 5);
    // Neither expected result is 0.5, so in the case without products the 0 can only come from
    // SetStackState. The layer starts at 0, which would otherwise hide a missing write.
    actor.animator->SetLayerWeight(isles::Actor::kCarryLayer, 0.5f);
    Give(*actor.container, "Log", c.products);

    actor.SetStackState(*actor.container);

    EXPECT_FLOAT_EQ(actor.animator->GetLayerWeight(isles::Actor::kCarryLayer), c.weight);
  }
}

TEST_F(ActorWalkTest, TheCarryPoseFollowsTheStackWhenTheSequencerReLaysIt) {
  isles::Actor& actor = MakeActor("Carrier", Vec3(0.0f), 5);

  // SetStackState is not called here: taking in products makes the sequencer lay the stack again,
  // and that alone must raise the weight from its initial 0.
  Give(*actor.container, "Log", 2);
  EXPECT_FLOAT_EQ(actor.animator->GetLayerWeight(isles::Actor::kCarryLayer), 1.0f);

  // Emptying the container must lower the weight in the same call, with no frame in between.
  actor.container->DestroyAllProducts();
  EXPECT_FLOAT_EQ(actor.animator->GetLayerWeight(isles::Actor::kCarryLayer), 0.0f);
}

}  // namespace
}  // namespace actortest
