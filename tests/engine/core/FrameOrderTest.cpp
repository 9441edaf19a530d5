// One recording of every kind of hook, wait and callback over a few frames, checked against the frame order.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "tests/kit/WorldFixture.h"

namespace {

using engine::FrameStage;
using engine::Routine;
namespace Wait = engine::Wait;

// Points at the running fixture's trace. Trace() uses it without a null check, so a hook that may
// run outside the fixture's lifetime must not call Trace().
std::vector<std::string>* gTrace = nullptr;
void Trace(std::string what) { gTrace->push_back(std::move(what)); }

// Marks the engine's own stages in the trace, so that component hooks can be placed before or
// after them.
class StageProbe : public engine::WorldSystem {
 public:
  explicit StageProbe(engine::World&) {}
  bool RunsAt(FrameStage) const override { return true; }
  void Step(FrameStage stage, float) override {
    // Indexed by the numeric value of the stage, so the names must stay in the order of the enum
    // and cover each value.
    static const char* kNames[] = {"physics", "tweens", "anim+nav", "render", "frame-end"};
    Trace(kNames[static_cast<int>(stage)]);
  }
};

class Recorder : public engine::Component {
 public:
  void Awake() override { Trace("Awake"); }
  void OnEnable() override { Trace("OnEnable"); }
  void Start() override {
    Trace("Start");
    // The routine runs up to its first wait inside this call, which is why "routine:start"
    // directly follows "Start" in the trace.
    StartRoutine(EveryWait());
    // A delay of zero does not mean an immediate call: the callback comes later in the same frame,
    // after Update.
    Invoke([] { Trace("invoke"); }, 0.0f);
  }
  void FixedUpdate() override { Trace("FixedUpdate"); }
  void Update() override { Trace("Update"); }
  void LateUpdate() override { Trace("LateUpdate"); }

  // Passes through three kinds of wait in a row. Each entry shows where in a frame the wait before
  // it ended, so reordering the waits changes the expected traces below.
  Routine EveryWait() {
    Trace("routine:start");
    co_await Wait::EndOfFrame();
    Trace("routine:end-of-frame");
    co_await Wait::NextFrame();
    Trace("routine:next-frame");
    co_await Wait::PhysicsStep();
    Trace("routine:physics-step");
  }
};

class FrameOrderTest : public testkit::WorldFixture {
 protected:
  FrameOrderTest() { gTrace = &trace; }
  // The destructor body runs before the members are destroyed, so the pointer is cleared while the
  // vector still exists.
  ~FrameOrderTest() override { gTrace = nullptr; }
  std::vector<std::string> trace;
};

TEST_F(FrameOrderTest, EveryHookWaitAndCallbackRunsAtItsPointOfTheFrame) {
  // Asking for the system is what brings it into the world, so the returned reference can be
  // ignored.
  World().GetSystem<StageProbe>();
  auto& node = CreateNode("recorder");
  node.AddComponent<Recorder>();
  // Awake and OnEnable run inside AddComponent, while Start is left for the next frame.
  EXPECT_EQ(trace, (std::vector<std::string>{"Awake", "OnEnable"}));
  trace.clear();

  // Frame 1: 0.03 s holds one fixed step of 0.02 (0.01 left over).
  StepFrame(0.03f);
  EXPECT_EQ(trace, (std::vector<std::string>{"Start", "routine:start",  // 1. pending starts
                                             "FixedUpdate", "physics",  // 2. one fixed step
                                             "Update",                  // 3.
                                             "invoke",                  // 5.
                                             "tweens", "anim+nav",      // 6., 7.
                                             "LateUpdate", "render",    // 8., 9.
                                             "routine:end-of-frame",    // 10.
                                             "frame-end"}));            // 11.
  trace.clear();

  // Frame 2: 0.03 s + 0.01 carried = two fixed steps.
  StepFrame(0.03f);
  EXPECT_EQ(trace, (std::vector<std::string>{"FixedUpdate", "physics", "FixedUpdate", "physics", "Update",
                                             "routine:next-frame", "tweens", "anim+nav", "LateUpdate", "render",
                                             "frame-end"}));
  trace.clear();

  // Frame 3: 0.005 s holds no fixed step, so the routine waiting for one stays put.
  StepFrame(0.005f);
  EXPECT_EQ(trace, (std::vector<std::string>{"Update", "tweens", "anim+nav", "LateUpdate", "render", "frame-end"}));
  trace.clear();

  // Frame 4: the next fixed step resumes it right after the physics stage.
  StepFrame(0.02f);
  EXPECT_EQ(trace, (std::vector<std::string>{"FixedUpdate", "physics", "routine:physics-step", "Update", "tweens",
                                             "anim+nav", "LateUpdate", "render", "frame-end"}));
}

TEST_F(FrameOrderTest, AWorldNotPresentingSkipsLateUpdateAndTheRenderStageOnly) {
  World().GetSystem<StageProbe>();
  CreateNode("recorder").AddComponent<Recorder>();
  // This frame uses up Start and the end-of-frame wait, and leaves 0.01 s of fixed time over. The
  // routine now waits for the next frame.
  StepFrame(0.03f);
  trace.clear();

  World().SetPresenting(false);
  StepFrame(0.03f);
  // The carried 0.01 s plus 0.03 s gives two fixed steps, and the routine still resumes, so
  // neither depends on presenting.
  EXPECT_EQ(trace, (std::vector<std::string>{"FixedUpdate", "physics", "FixedUpdate", "physics", "Update",
                                             "routine:next-frame", "tweens", "anim+nav", "frame-end"}));
  trace.clear();

  World().SetPresenting(true);
  // 0.005 s is too short for a fixed step, so the routine, now waiting for one, adds no entry.
  StepFrame(0.005f);
  EXPECT_EQ(trace, (std::vector<std::string>{"Update", "tweens", "anim+nav", "LateUpdate", "render", "frame-end"}));
}

TEST_F(FrameOrderTest, AFrameAddsAtMostAThirdOfASecondOfFixedSteps) {
  World().GetSystem<StageProbe>();
  // Without the cap, 5 s would ask for 250 steps of 0.02 s.
  StepFrame(5.0f);
  int steps = 0;
  for (auto& t : trace) steps += t == "physics" ? 1 : 0;
  EXPECT_EQ(steps, 16);  // floor((1/3) / 0.02)
}

TEST_F(FrameOrderTest, TimeScaleScalesFixedStepsAndZeroStopsThem) {
  World().GetSystem<StageProbe>();
  World().GetTime().timeScale = 2.0f;
  // 0.02 s at double speed is 0.04 s of scaled time, which holds two steps.
  StepFrame(0.02f);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "physics"), 2);
  trace.clear();
  World().GetTime().timeScale = 0.0f;
  // Ten frames would hold ten steps at normal speed. At scale zero no fixed time builds up, while
  // the unscaled delta still reports the 0.02 s passed in.
  StepFrames(10, 0.02f);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "physics"), 0);
  EXPECT_FLOAT_EQ(World().GetTime().deltaTime, 0.0f);
  EXPECT_FLOAT_EQ(World().GetTime().unscaledDeltaTime, 0.02f);
}

}  // namespace
