/*
 * Checks how coroutines run on a component. StartRoutine runs the body at once up to its first
 * wait, later frames resume it when that wait is over, and stopping the routine or deactivating or
 * destroying its runner ends it. The bodies in Runner log to steps, so a test can compare the
 * whole order of events, and handles and LiveCount show what is still running.
 */
#include "engine/routine/Routine.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/routine/RoutineScheduler.h"
#include "tests/kit/WorldFixture.h"

namespace {

using engine::Routine;
using engine::RoutineHandle;
namespace Wait = engine::Wait;

// Reports its own destruction through a pointer. As a local of a coroutine it shows that the
// suspended frame was really destroyed, not just left unresumed. The target must outlive the
// routine.
struct Flag {
  bool* target;
  explicit Flag(bool* t) : target(t) {}
  ~Flag() { *target = true; }
};

class Runner : public engine::Component {
 public:
  std::vector<std::string> steps;
  bool cleanedUp = false;
  bool gate = false;

  Routine WaitSeconds(float s) {
    steps.push_back("begin");
    co_await Wait::Seconds(s);
    steps.push_back("after");
  }
  Routine WaitRealSeconds(float s) {
    co_await Wait::RealSeconds(s);
    steps.push_back("after-real");
  }
  // The loop has no exit, so the flag is set only when the routine is ended from outside.
  Routine Forever() {
    Flag flag(&cleanedUp);
    for (;;) {
      steps.push_back("tick");
      co_await Wait::NextFrame();
    }
  }
  Routine UntilGate() {
    // The predicate reads the member through this each time it is asked, so a change of gate after
    // the start is seen.
    co_await Wait::Until([this] { return gate; });
    steps.push_back("gate-open");
    co_await Wait::While([this] { return gate; });
    steps.push_back("gate-closed");
  }
  Routine Outer() {
    steps.push_back("outer-start");
    // The inner routine logs "begin" inside this call, before the outer one starts to wait for it.
    RoutineHandle inner = StartRoutine(WaitSeconds(0.1f));
    co_await inner;
    steps.push_back("outer-after-inner");
  }
  Routine StopsItself() {
    steps.push_back("before-stop");
    // A coroutine may only be destroyed while it is suspended, so the running body goes on to its
    // next co_await and ends there.
    StopAllRoutines();
    co_await Wait::NextFrame();
    steps.push_back("never");
  }
  Routine StartsAnotherWhileRunning() {
    co_await Wait::NextFrame();
    steps.push_back("parent");
    StartRoutine(WaitSeconds(0.0f));
    co_await Wait::NextFrame();
    steps.push_back("parent-again");
  }
};

class RoutineTest : public testkit::WorldFixture {
 protected:
  Runner& MakeRunner(const char* name = "runner") { return CreateNode(name).AddComponent<Runner>(); }
};

TEST_F(RoutineTest, StartingRunsTheBodyAtOnceUpToItsFirstWait) {
  Runner& r = MakeRunner();
  RoutineHandle h = r.StartRoutine(r.WaitSeconds(0.5f));
  EXPECT_EQ(r.steps, (std::vector<std::string>{"begin"}));
  EXPECT_TRUE(h.IsRunning());
}

TEST_F(RoutineTest, SecondsAreScaledAndRealSecondsAreNot) {
  Runner& r = MakeRunner();
  // At half speed 0.55 s of real time is only 0.275 s of scaled time. The scaled wait of 0.5 s is
  // due after 1.0 s, which the second step passes at 1.05 s.
  World().GetTime().timeScale = 0.5f;
  r.StartRoutine(r.WaitSeconds(0.5f));
  r.StartRoutine(r.WaitRealSeconds(0.5f));
  StepSeconds(0.55);
  EXPECT_EQ(r.steps, (std::vector<std::string>{"begin", "after-real"}));
  StepSeconds(0.5);
  EXPECT_EQ(r.steps.back(), "after");
}

TEST_F(RoutineTest, AWaitOfSecondsResumesOnTheFrameTheTimeIsReached) {
  Runner& r = MakeRunner();
  r.StartRoutine(r.WaitSeconds(0.1f));
  int frames = 0;
  while (r.steps.size() < 2) {
    StepFrame(0.02f);
    ++frames;
  }
  // Five frames of 0.02 s make 0.1 s. A wait that missed the time through float rounding would
  // need a sixth.
  EXPECT_EQ(frames, 5);
}

TEST_F(RoutineTest, UntilAndWhileFollowTheirPredicate) {
  Runner& r = MakeRunner();
  r.StartRoutine(r.UntilGate());
  StepFrames(3);
  EXPECT_TRUE(r.steps.empty());
  r.gate = true;
  StepFrame();
  EXPECT_EQ(r.steps, (std::vector<std::string>{"gate-open"}));
  // While the gate stays open the second wait holds, so these frames log nothing.
  StepFrames(2);
  r.gate = false;
  StepFrame();
  EXPECT_EQ(r.steps, (std::vector<std::string>{"gate-open", "gate-closed"}));
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesAfterItEnds) {
  Runner& r = MakeRunner();
  r.StartRoutine(r.Outer());
  StepSeconds(0.2);
  EXPECT_EQ(r.steps, (std::vector<std::string>{"outer-start", "begin", "after", "outer-after-inner"}));
}

TEST_F(RoutineTest, StoppingByHandleEndsAtTheCurrentWaitAndRunsCleanup) {
  Runner& r = MakeRunner();
  RoutineHandle h = r.StartRoutine(r.Forever());
  StepFrames(2);
  r.StopRoutine(h);
  // No frame is stepped in between: StopRoutine destroys the suspended body before it returns.
  EXPECT_TRUE(r.cleanedUp);
  EXPECT_FALSE(h.IsRunning());
  const auto ticks = r.steps.size();
  StepFrames(3);
  EXPECT_EQ(r.steps.size(), ticks);
  r.StopRoutine(h);  // stopping an ended routine is harmless
}

TEST_F(RoutineTest, ARoutineThatStopsItselfEndsAtItsNextWait) {
  Runner& r = MakeRunner();
  r.StartRoutine(r.StopsItself());
  StepFrames(3);
  EXPECT_EQ(r.steps, (std::vector<std::string>{"before-stop"}));
  EXPECT_EQ(World().Routines().LiveCount(), 0u);
}

TEST_F(RoutineTest, RoutinesOfADeactivatedRunnerEndAndNeverResume) {
  Runner& r = MakeRunner();
  r.StartRoutine(r.Forever());
  StepFrame();
  r.GetNode().SetActive(false);
  EXPECT_TRUE(r.cleanedUp);
  // The node is active again, so missing ticks prove that the routine ended and was not just
  // paused.
  r.GetNode().SetActive(true);
  const auto ticks = r.steps.size();
  StepFrames(3);
  EXPECT_EQ(r.steps.size(), ticks);
}

TEST_F(RoutineTest, RoutinesOfADestroyedRunnerEndWhenItIsRemoved) {
  Runner& r = MakeRunner();
  r.StartRoutine(r.Forever());
  // Points into the runner, so it may be read only until the step below removes that component.
  bool* cleaned = &r.cleanedUp;
  World().Destroy(r.GetNode());
  EXPECT_FALSE(*cleaned);
  StepFrame();  // the runner goes at the end of this frame
  EXPECT_EQ(World().Routines().LiveCount(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveRunnerStartsNothingAndWarns) {
  Runner& r = MakeRunner();
  r.GetNode().SetActive(false);
  // Calling WaitSeconds only creates a suspended coroutine. Its body runs when a routine is
  // started, which is refused here, so not even "begin" is logged.
  RoutineHandle h = r.StartRoutine(r.WaitSeconds(1.0f));
  EXPECT_FALSE(h);
  EXPECT_TRUE(r.steps.empty()) << "the body never ran";
  EXPECT_TRUE(Log().Has("inactive runner"));
}

TEST_F(RoutineTest, ARoutineStartedFromAnotherRoutinesStepRunsAtOnceAndResumesNextFrame) {
  Runner& r = MakeRunner();
  r.StartRoutine(r.StartsAnotherWhileRunning());
  StepFrame();
  // The new routine runs up to its wait inside the parent's step, but even a wait of zero seconds
  // is not over in the same frame. In the next frame the parent goes first, having started
  // earlier.
  EXPECT_EQ(r.steps, (std::vector<std::string>{"parent", "begin"}));
  StepFrame();
  EXPECT_EQ(r.steps, (std::vector<std::string>{"parent", "begin", "parent-again", "after"}));
}

TEST_F(RoutineTest, RoutinesResumeInTheOrderTheyWereStarted) {
  Runner& a = MakeRunner("a");
  Runner& b = MakeRunner("b");
  std::vector<std::string> order;
  struct Local {
    // The name is taken by value so that it lives in the coroutine; a reference to the caller's
    // temporary would dangle after the first wait.
    static Routine Tag(std::vector<std::string>* out, std::string name) {
      co_await Wait::NextFrame();
      out->push_back(name);
    }
  };
  // The starts alternate between the runners, so resuming runner by runner would give a different
  // order.
  b.StartRoutine(Local::Tag(&order, "first"));
  a.StartRoutine(Local::Tag(&order, "second"));
  b.StartRoutine(Local::Tag(&order, "third"));
  StepFrame();
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(RoutineTest, AnEndOfFrameWaitAskedAtTheEndOfTheFrameWaitsForTheNextOne) {
  Runner& r = MakeRunner();
  struct Local {
    static Routine TwoEnds(std::vector<std::string>* out) {
      co_await Wait::EndOfFrame();
      out->push_back("end-1:" + std::to_string(engine::Time::FrameCount()));
      co_await Wait::EndOfFrame();
      out->push_back("end-2:" + std::to_string(engine::Time::FrameCount()));
    }
  };
  r.StartRoutine(Local::TwoEnds(&r.steps));
  StepFrames(3);
  // The second wait is asked during the end of frame 1 and must not be served by that same end.
  // The third frame shows that nothing more follows.
  EXPECT_EQ(r.steps, (std::vector<std::string>{"end-1:1", "end-2:2"}));
}

TEST_F(RoutineTest, AnAssertionInsideARoutineSurfacesFromTheFrame) {
  Runner& r = MakeRunner();
  struct Local {
    static Routine Fails() {
      co_await Wait::NextFrame();
      ENGINE_ASSERT(false, "boom");
    }
  };
  r.StartRoutine(Local::Fails());
  // The exception passes through the scheduler to the caller of the frame, and the failed routine
  // is still removed.
  EXPECT_THROW(StepFrame(), engine::AssertionFailure);
  EXPECT_EQ(World().Routines().LiveCount(), 0u);
}

}  // namespace
