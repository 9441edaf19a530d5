// Lifetimes: targets that go away, killing by target, handles that outlive their tween, routines and
// callbacks that start, kill and stop things while the tweens step.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"
#include "tests/kit/WorldFixture.h"

namespace {

using engine::Routine;
using engine::RoutineHandle;
using engine::TweenHandle;
using engine::Vec3;
namespace Tweens = engine::Tweens;
namespace Wait = engine::Wait;

// Sets a bool when it is destroyed. As a local of a routine it shows that the routine's frame was
// torn down, whether the routine ran to its end or was stopped while suspended. The bool has to
// outlive the routine.
struct Flag {
  bool* target;
  explicit Flag(bool* t) : target(t) {}
  ~Flag() { *target = true; }
};

class Runner : public engine::Component {
 public:
  std::vector<std::string> steps;
  std::uint64_t resumedFrame = 0;
  bool cleanedUp = false;

  Routine AwaitTween(TweenHandle h) {
    // Lives in the coroutine frame across the co_await, so cleanedUp stays false for as long as
    // the routine is suspended.
    Flag flag(&cleanedUp);
    steps.push_back("waiting");
    co_await Wait::Tween(h);
    steps.push_back("resumed");
    // Lets a test compare the frame of resumption with the frame in which the tween ended.
    resumedFrame = engine::Time::FrameCount();
  }
  // The scale tween is not created until the wait for the move is over, which is what makes the
  // two run in sequence. The node is held by plain pointer, so it must stay alive until the
  // routine finishes.
  Routine MoveThenScale(engine::SceneNode* node) {
    co_await Wait::Tween(Tweens::MoveLocal(*node, Vec3(1, 0, 0), 0.1f));
    steps.push_back("moved");
    co_await Wait::Tween(Tweens::ScaleTo(*node, 2.0f, 0.1f));
    steps.push_back("scaled");
  }
};

// A component a setter tween can aim at, like a UI element.
class Gauge : public engine::Component {
 public:
  float fill = 0.0f;
  int writes = 0;
};

class TweenLifetimeTest : public testkit::WorldFixture {
 protected:
  engine::TweenSystem& System() { return World().GetSystem<engine::TweenSystem>(); }
};

TEST_F(TweenLifetimeTest, ATweenWhoseNodeIsDestroyedEndsSilently) {
  auto& node = CreateNode("item");
  bool completed = false;
  TweenHandle h = Tweens::MoveLocal(node, Vec3(5, 0, 0), 0.5f).OnComplete([&] { completed = true; });
  StepFrames(5);
  World().Destroy(node);
  EXPECT_TRUE(h.IsActive());  // destruction is deferred to the end of the frame
  StepFrame();
  EXPECT_FALSE(h.IsActive());
  // A full second is well past the 0.5 s duration, so a completion that was merely late would show
  // up too.
  StepSeconds(1.0);
  EXPECT_FALSE(completed);
  EXPECT_EQ(System().ActiveCount(), 0u);
}

// Passing the gauge as the last argument ties the tween to it. The setter's own Ref does not end
// the tween; it would just be dereferenced after the component is gone.
TEST_F(TweenLifetimeTest, ASetterTweenStopsWritingOnceItsTargetComponentIsGone) {
  auto& node = CreateNode("gauge");
  Gauge& gauge = node.AddComponent<Gauge>();
  engine::Ref<Gauge> ref(gauge);
  bool completed = false;
  Tweens::Float(
      0.0f, 1.0f, 0.5f, [ref](float v) { ++ref->writes; }, gauge)
      .OnComplete([&] { completed = true; });
  StepFrames(3);
  // Copied out now, because the component must not be read through `gauge` once it is destroyed
  // below.
  const int writes = gauge.writes;
  EXPECT_GT(writes, 0);
  World().DestroyImmediate(gauge);
  StepSeconds(1.0);  // a write now would dereference a dead Ref and fail an assertion
  EXPECT_FALSE(completed);
}

// Here the target is dead before the tween is requested, so the result is an empty handle, not one
// that becomes inactive later. Both lambdas are harmless to call, and the setter reports a failure
// if it ever runs.
TEST_F(TweenLifetimeTest, ATweenOnAnAlreadyDestroyedTargetIsNotStarted) {
  auto& node = CreateNode("gauge");
  engine::Ref<Gauge> ref(node.AddComponent<Gauge>());
  World().DestroyImmediate(*ref);
  TweenHandle h = Tweens::To(
      ref, [] { return 0.0f; }, [](float) { FAIL() << "wrote to a dead target"; }, 1.0f, 0.1f);
  EXPECT_FALSE(h);
  StepFrames(10);
}

TEST_F(TweenLifetimeTest, ATweenWaitingForItsDelayNeverStartsOnceItsNodeIsGone) {
  auto& node = CreateNode("item");
  bool completed = false;
  Tweens::ScaleTo(node, 2.0f, 0.1f).SetDelay(0.5f).OnComplete([&] { completed = true; });
  World().Destroy(node);
  // Longer than the 0.5 s delay plus the 0.1 s duration, so a tween that survived its node would
  // have completed by now.
  StepSeconds(1.0);
  EXPECT_FALSE(completed);
}

TEST_F(TweenLifetimeTest, KillingATargetsTweensLeavesOtherTargetsAlone) {
  auto& a = CreateNode("a");
  auto& b = CreateNode("b");
  int callbacks = 0;
  Tweens::MoveLocal(a, Vec3(1, 0, 0), 1.0f).OnComplete([&] { ++callbacks; });
  Tweens::ScaleTo(a, 3.0f, 1.0f).OnComplete([&] { ++callbacks; });
  Tweens::RotateLocal(a, Vec3(0, 90, 0), 1.0f).OnComplete([&] { ++callbacks; });
  TweenHandle onB = Tweens::MoveLocal(b, Vec3(1, 0, 0), 1.0f);
  StepFrames(10);
  // Ten frames in, the node is part of the way along. Killing without completion must leave it at
  // exactly this spot, neither sent back to the start nor moved on to the end.
  const Vec3 where = a.GetLocalPosition();
  // The return value is the number of tweens ended: move, scale and rotation, but not the one on
  // b.
  EXPECT_EQ(Tweens::Kill(a), 3u);
  EXPECT_FALSE(Tweens::IsTweening(a));
  EXPECT_TRUE(onB.IsActive());
  StepSeconds(2.0);
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(a.GetLocalPosition(), where);
  EXPECT_EQ(b.GetLocalPosition(), Vec3(1, 0, 0));
}

// With the second argument true, a kill first puts the tween on its end value and then runs its
// completion callback. The end position and scale are therefore reached without a single frame
// being stepped.
TEST_F(TweenLifetimeTest, KillingATargetsTweensWithCompletionRunsTheirCallbacksInStartOrder) {
  auto& a = CreateNode("a");
  std::vector<std::string> order;
  Tweens::MoveLocal(a, Vec3(1, 0, 0), 1.0f).OnComplete([&] { order.push_back("move"); });
  Tweens::ScaleTo(a, 3.0f, 1.0f).OnComplete([&] {
    order.push_back("scale");
    // Started during the kill: not part of it.
    Tweens::MoveLocalY(a, 4.0f, 1.0f);
  });
  // Two, although a callback starts a third tween on the same node meanwhile. That one survives,
  // as the count of 1 below shows.
  EXPECT_EQ(Tweens::Kill(a, true), 2u);
  EXPECT_EQ(order, (std::vector<std::string>{"move", "scale"}));
  EXPECT_EQ(a.GetLocalPosition(), Vec3(1, 0, 0));
  EXPECT_EQ(a.GetLocalScale(), Vec3(3));
  EXPECT_EQ(Tweens::Count(a), 1u);
}

// Tweens on one position do not replace each other, and a single-axis move must leave the other
// two axes to its neighbours. If one wrote back the whole vector from its own start, the last to
// step would undo the rest. Height starts at 1 and gains 2, hence 3.
TEST_F(TweenLifetimeTest, TweensOnTheSamePropertyRunAlongside) {
  auto& product = CreateNode("product");
  product.SetPosition(Vec3(0, 1, 0));
  // A throw: three relative moves of one position, one axis each, started together.
  Tweens::MoveX(product, 1.5f, 0.3f).SetRelative().SetEase(engine::Ease::Linear);
  Tweens::MoveZ(product, -1.25f, 0.3f).SetRelative().SetEase(engine::Ease::Linear);
  Tweens::MoveY(product, 2.0f, 0.3f).SetRelative().SetEase(engine::Ease::OutSine);
  EXPECT_EQ(Tweens::Count(product), 3u);
  StepSeconds(0.5);
  EXPECT_NEAR(product.GetPosition().x, 1.5f, 1e-5f);
  EXPECT_NEAR(product.GetPosition().y, 3.0f, 1e-5f);
  EXPECT_NEAR(product.GetPosition().z, -1.25f, 1e-5f);
}

TEST_F(TweenLifetimeTest, ARoutineWaitingForATweenResumesInTheFrameAfterItCompletes) {
  auto& node = CreateNode("n");
  Runner& runner = node.AddComponent<Runner>();
  TweenHandle h = Tweens::ScaleTo(node, 2.0f, 0.2f);
  runner.StartRoutine(runner.AwaitTween(h));
  std::uint64_t completedFrame = 0;
  while (h.IsActive()) {
    StepFrame();
    // Overwritten on each pass, so after the loop it holds the frame in which the tween ended.
    completedFrame = engine::Time::FrameCount();
    if (h.IsActive()) {
      // While the tween is active the routine must still be suspended, with just "waiting"
      // recorded.
      EXPECT_EQ(runner.steps.size(), 1u);
    }
  }
  StepFrame();
  EXPECT_EQ(runner.steps, (std::vector<std::string>{"waiting", "resumed"}));
  EXPECT_EQ(runner.resumedFrame, completedFrame + 1);
}

TEST_F(TweenLifetimeTest, ARoutineWaitingForATweenResumesWhenTheTweenIsKilled) {
  auto& node = CreateNode("n");
  Runner& runner = node.AddComponent<Runner>();
  // Ten seconds long, so within the few frames stepped here the kill is the one thing that can end
  // the wait.
  TweenHandle h = Tweens::ScaleTo(node, 2.0f, 10.0f);
  runner.StartRoutine(runner.AwaitTween(h));
  StepFrames(3);
  Tweens::Kill(node);
  StepFrame();
  EXPECT_EQ(runner.steps.back(), "resumed");
}

TEST_F(TweenLifetimeTest, ARoutineCanChainTweensOneAfterAnother) {
  auto& node = CreateNode("n");
  Runner& runner = node.AddComponent<Runner>();
  runner.StartRoutine(runner.MoveThenScale(&node));
  // A wait ends in the frame after its tween does, so at 0.1 s "moved" cannot be there yet. The
  // further 0.3 s covers both resumptions and the 0.1 s scale.
  StepSeconds(0.1);
  EXPECT_TRUE(runner.steps.empty());
  StepSeconds(0.3);
  EXPECT_EQ(runner.steps, (std::vector<std::string>{"moved", "scaled"}));
  EXPECT_EQ(node.GetLocalScale(), Vec3(2));
}

TEST_F(TweenLifetimeTest, ACompletionCallbackCanStopTheRoutineThatWaitsForIt) {
  auto& node = CreateNode("n");
  Runner& runner = node.AddComponent<Runner>();
  TweenHandle h = Tweens::ScaleTo(node, 2.0f, 0.1f);
  RoutineHandle routine = runner.StartRoutine(runner.AwaitTween(h));
  // Added after the routine is started because the callback needs its handle. The callback runs
  // before the routine's turn to resume, so the steps end at "waiting", while cleanedUp proves
  // that the suspended frame was destroyed.
  h.OnComplete([&runner, routine] { runner.StopRoutine(routine); });
  StepSeconds(0.5);
  EXPECT_FALSE(routine.IsRunning());
  EXPECT_TRUE(runner.cleanedUp);
  EXPECT_EQ(runner.steps, (std::vector<std::string>{"waiting"}));
}

TEST_F(TweenLifetimeTest, ATweenStartedByACompletionCallbackWaitsForTheNextFrame) {
  auto& node = CreateNode("n");
  TweenHandle second;
  // The second tween lasts no time, so it would put x back to 0 at once if it were stepped in the
  // frame that created it. Finding x still at 1 and the handle active shows that it waits.
  Tweens::MoveLocalX(node, 1.0f, 0.1f).OnComplete([&] { second = Tweens::MoveLocalX(node, 0.0f, 0.0f); });
  while (!second) StepFrame();
  EXPECT_EQ(node.GetLocalPosition().x, 1.0f);
  EXPECT_TRUE(second.IsActive());
  StepFrame();
  EXPECT_EQ(node.GetLocalPosition().x, 0.0f);
}

TEST_F(TweenLifetimeTest, CallbacksMayKillTweensAndDestroyTheirOwnNode) {
  auto& node = CreateNode("note");
  auto& other = CreateNode("other");
  Tweens::MoveLocal(node, Vec3(0, 3, 0), 1.0f);
  // Declared ahead of the shrink, whose callback captures it by reference, and assigned after it.
  // That order matters: tweens step in the order they were started, so the shrink completes first.
  TweenHandle later;
  Tweens::ScaleTo(node, 0.0f, 0.1f).OnComplete([&] {
    // Three changes made while tweens are being stepped: ending one that is still due this frame,
    // ending the node's remaining one-second move, and destroying the node that the running
    // callback belongs to.
    later.Kill();
    Tweens::Kill(node);
    World().Destroy(node);
  });
  // Ends in the same frame as the shrink, but steps after it: the shrink's callback kills it first.
  later = Tweens::MoveLocal(other, Vec3(1, 0, 0), 0.1f);
  StepSeconds(0.3);
  EXPECT_EQ(World().FindByName("note"), nullptr);
  EXPECT_FALSE(later.IsActive());
  // Killed before its last step, the second node's move stops short of its end.
  EXPECT_NE(other.GetLocalPosition(), Vec3(1, 0, 0));
  EXPECT_EQ(System().ActiveCount(), 0u);
}

TEST_F(TweenLifetimeTest, ASetterMayKillItsOwnTween) {
  TweenHandle h;
  int writes = 0;
  bool completed = false;
  // The setter captures `h` by reference because the handle is assigned after Float returns. It
  // first runs when frames are stepped, and by then `h` is valid. One write in total means the
  // kill adds no final write of the end value.
  h = Tweens::Float(0.0f, 1.0f, 1.0f, [&](float) {
        ++writes;
        h.Kill();
      }).OnComplete([&] { completed = true; });
  StepSeconds(2.0);
  EXPECT_EQ(writes, 1);
  EXPECT_FALSE(completed);
}

TEST_F(TweenLifetimeTest, AHandleOfAnEndedTweenNeverReachesTheTweenThatReusesItsRecord) {
  auto& node = CreateNode("n");
  TweenHandle old = Tweens::MoveLocal(node, Vec3(1, 0, 0), 1.0f);
  old.Kill();
  StepFrame();  // the record is recycled here
  TweenHandle fresh = Tweens::MoveLocal(node, Vec3(2, 0, 0), 0.5f);
  // If the old handle reached the new tween, this kill would end it, or the 5 s delay below would
  // keep it from arriving within the 0.6 s stepped. Calls on a stale handle must simply do
  // nothing.
  old.Kill();
  old.SetDelay(5.0f).SetEase(engine::Ease::InBack);
  EXPECT_FALSE(old.IsActive());
  EXPECT_TRUE(fresh.IsActive());
  StepSeconds(0.6);
  EXPECT_EQ(node.GetLocalPosition(), Vec3(2, 0, 0));
}

// Both tweens are the first this test makes in their worlds, so a handle that knew no more than a
// place in the tween storage could take the new one for its own.
TEST_F(TweenLifetimeTest, HandlesFromAnEndedWorldReadInactiveInTheNext) {
  auto& node = CreateNode("n");
  TweenHandle old = Tweens::MoveLocal(node, Vec3(1, 0, 0), 1.0f);
  RestartWorld();
  auto& next = CreateNode("n");
  TweenHandle fresh = Tweens::MoveLocal(next, Vec3(1, 0, 0), 1.0f);
  EXPECT_FALSE(old.IsActive());
  old.Kill();
  EXPECT_TRUE(fresh.IsActive());
}

TEST_F(TweenLifetimeTest, ANodeOutsideTheWorldGetsNoTweenAndAWarning) {
  auto detached = engine::SceneNode::CreateDetached("template");
  // Setters may be chained on the empty handle that comes back, so callers need no check before
  // configuring a tween.
  TweenHandle h = Tweens::MoveLocal(*detached, Vec3(1, 0, 0), 1.0f).SetEase(engine::Ease::Linear);
  EXPECT_FALSE(h);
  EXPECT_FALSE(h.IsActive());
  EXPECT_TRUE(Log().Has("not in this world"));
}

TEST_F(TweenLifetimeTest, ChangingTheStartOfARunningTweenIsIgnoredWithAWarning) {
  auto& node = CreateNode("n");
  TweenHandle h = Tweens::MoveLocal(node, Vec3(1, 0, 0), 0.5f);
  StepFrame();
  // Each setter logs its own warning, hence the count of 2. Had the 3 s delay been accepted, the
  // move could not finish in the half second that follows.
  h.SetDelay(3.0f).SetRelative();
  EXPECT_EQ(Log().Count("already started"), 2);
  StepSeconds(0.5);
  EXPECT_EQ(node.GetLocalPosition(), Vec3(1, 0, 0));
}

}  // namespace
