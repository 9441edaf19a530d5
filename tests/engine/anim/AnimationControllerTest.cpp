/*
 * Drives a controller through whole world frames and checks what it plays, which clip events it
 * fires and what it logs. The fixture puts a controller and a Recorder on one node; a test then
 * sets parameters, steps time and reads the state name, the normalized time or the recorded calls.
 * Parameter changes take effect when a frame is stepped, so most tests set, step and then check.
 * Step lengths are chosen to end well away from event and exit times, so a frame more or less does
 * not alter the expected counts. Two parameterized tests reuse the fixture for playback speeds and
 * for transition conditions.
 */
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "tests/engine/anim/AnimTestSupport.h"
#include "tests/kit/WorldFixture.h"

namespace {

using animtest::Load;
using animtest::Recorder;
using engine::AnimationController;

// A looping Chop with its Hit at 0.2 s of 0.5 s, which is normalized time 0.4. No defaultState is
// given, so play starts in the first state, Idle. Both anyState transitions refuse to re-enter
// their own state, so a Chop trigger set during Chop is not consumed.
constexpr const char* kChopLoop = R"({
  "parameters": [{"name": "Chop", "type": "trigger"}, {"name": "Idle", "type": "trigger"},
                 {"name": "AnimSpeed", "type": "float", "defaultFloat": 1}],
  "clips": [{"name": "Idle", "length": 1, "loop": true},
            {"name": "Chop", "length": 0.5, "loop": true, "events": [{"time": 0.2, "function": "Hit"}]}],
  "layers": [{"name": "Base", "states": [{"name": "Idle", "clip": "Idle"},
                                         {"name": "Chop", "clip": "Chop", "speedParameter": "AnimSpeed"}],
              "anyState": [{"to": "Chop", "conditions": [{"parameter": "Chop", "mode": "if"}],
                            "canTransitionToSelf": false},
                           {"to": "Idle", "conditions": [{"parameter": "Idle", "mode": "if"}],
                            "canTransitionToSelf": false}]}]
})";

// A Chop that plays once and leaves by itself: exitTime 1 is the end of the 0.5 s clip, and a fade
// of 0.25 s to Idle follows. Its Hit comes at 0.3 s.
constexpr const char* kChopOnce = R"({
  "parameters": [{"name": "Chop", "type": "trigger"}],
  "clips": [{"name": "Chop", "length": 0.5, "events": [{"time": 0.3, "function": "Hit"}]}],
  "layers": [{"name": "Base", "states": [{"name": "Idle"},
                                         {"name": "Chop", "clip": "Chop",
                                          "transitions": [{"to": "Idle", "exitTime": 1, "duration": 0.25}]}],
              "anyState": [{"to": "Chop", "conditions": [{"parameter": "Chop", "mode": "if"}]}]}]
})";

// Holds the pieces of the most recent MakeController call, so a test can reach the node and the
// recorder without looking them up.
class AnimationControllerTest : public testkit::WorldFixture {
 protected:
  // Builds the node, gives the controller its asset and adds a Recorder that answers to "Hit"
  // unless the test changes its methods. A second call would overwrite node, controller and
  // recorder, while the earlier asset stays in the vector.
  AnimationController& MakeController(const char* json) {
    node = &CreateNode("worker");
    controller = &node->AddComponent<AnimationController>();
    assets.push_back(Load(json));
    controller->SetController(assets.back().get());
    recorder = &node->AddComponent<Recorder>();
    return *controller;
  }

  // Owns the loaded assets, since the controllers are handed raw pointers. Growth of the vector
  // moves the unique_ptrs but not the assets, so pointers given out earlier stay valid.
  std::vector<std::unique_ptr<engine::AnimationControllerAsset>> assets;
  engine::SceneNode* node = nullptr;
  AnimationController* controller = nullptr;
  Recorder* recorder = nullptr;
};

TEST_F(AnimationControllerTest, ATriggerEntersItsStateAndTheClipEventFiresOncePerLoopAtItsTime) {
  auto& anim = MakeController(kChopLoop);
  EXPECT_EQ(anim.GetCurrentStateName(), "Idle");

  anim.SetTrigger("Chop");
  StepFrame();
  EXPECT_EQ(anim.GetCurrentStateName(), "Chop");
  EXPECT_FALSE(anim.IsTriggerSet("Chop")) << "the transition consumes its trigger";

  // Hits fall at 0.2, 0.7, 1.2, 1.7, 2.2 and 2.7 s after Chop is entered; the next would be at 3.2
  // s, safely beyond this step.
  StepSeconds(3.0);
  ASSERT_EQ(recorder->Count("Hit"), 6) << "0.2 s into each of six 0.5 s loops";
  for (std::size_t i = 0; i < recorder->heard.size(); ++i) {
    const float n = recorder->heard[i].normalizedTime;
    // Normalized time counts whole loops in its integer part, so 2.4 means 0.4 into the third
    // loop; taking off the floor leaves the position within the loop.
    const float intoLoop = n - std::floor(n);
    EXPECT_GE(intoLoop, 0.4f - 1e-4f) << "call " << i;
    // An event fires in the frame that passes its time, so the reading can be late by up to one
    // frame, which is kFrameTime / 0.5 of a loop. The extra 1e-4 absorbs float rounding.
    EXPECT_LE(intoLoop, 0.4f + kFrameTime / 0.5f + 1e-4f) << "call " << i;
    if (i > 0) {
      // Calls land on frame boundaries, so the gap between two hits may differ from 0.5 s by up to
      // one frame.
      EXPECT_NEAR(recorder->heard[i].time - recorder->heard[i - 1].time, 0.5, kFrameTime * 1.01);
    }
  }
}

TEST_F(AnimationControllerTest, ANonLoopingClipFiresItsEventOnceThenItsExitTimeTransitionRuns) {
  auto& anim = MakeController(kChopOnce);
  anim.SetTrigger("Chop");
  StepFrame();
  ASSERT_EQ(anim.GetCurrentStateName(), "Chop");

  // Past the event at 0.3 s but short of the clip's end at 0.5 s, so the exit transition must not
  // have started.
  StepSeconds(0.45);
  EXPECT_EQ(anim.GetCurrentStateName(), "Chop");
  EXPECT_EQ(recorder->Count("Hit"), 1);

  // About 0.55 s in, past the exit time. The current state name is already the destination while
  // the fade is still running.
  StepSeconds(0.1);
  EXPECT_EQ(anim.GetCurrentStateName(), "Idle");
  EXPECT_TRUE(anim.IsInTransition()) << "the cross-fade of 0.25 s has begun";
  // The fade began near 0.5 s and lasts 0.25 s, so it is over by about 0.85 s.
  StepSeconds(0.3);
  EXPECT_FALSE(anim.IsInTransition());

  // Long enough for several more passes if the clip wrongly looped or Chop were entered again.
  StepSeconds(2.0);
  EXPECT_EQ(recorder->Count("Hit"), 1);
  EXPECT_EQ(anim.GetCurrentStateName(), "Idle");
}

TEST_F(AnimationControllerTest, ATriggerSetDuringUpdateIsPlayedBeforeLateUpdateOfTheSameFrame) {
  // The name is captured inside LateUpdate because a check after StepFrame would also pass if the
  // controller advanced later than that.
  struct Driver : engine::Component {
    AnimationController* anim = nullptr;
    std::string seenInLateUpdate;
    void Update() override { anim->SetTrigger("Chop"); }
    void LateUpdate() override { seenInLateUpdate = std::string(anim->GetCurrentStateName()); }
  };
  auto& anim = MakeController(kChopLoop);
  auto& driver = node->AddComponent<Driver>();
  driver.anim = &anim;
  StepFrame();
  EXPECT_EQ(driver.seenInLateUpdate, "Chop");
}

TEST_F(AnimationControllerTest, ATriggerStaysSetUntilATransitionWhoseConditionsAllHoldTakesIt) {
  auto& anim = MakeController(R"({
    "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Ready", "type": "bool"}],
    "layers": [{"name": "Base", "states": [
      {"name": "A", "transitions": [{"to": "B", "conditions": [{"parameter": "Go", "mode": "if"},
                                                               {"parameter": "Ready", "mode": "if"}]}]},
      {"name": "B"}]}]
  })");
  // The transition needs both Go and Ready and has no exit time. With Ready still false it is
  // tested for three frames, and a failed test must not use up the trigger.
  anim.SetTrigger("Go");
  StepFrames(3);
  EXPECT_EQ(anim.GetCurrentStateName(), "A");
  EXPECT_TRUE(anim.IsTriggerSet("Go")) << "a transition that is not taken leaves the trigger set";

  anim.SetBool("Ready", true);
  StepFrame();
  EXPECT_EQ(anim.GetCurrentStateName(), "B");
  EXPECT_FALSE(anim.IsTriggerSet("Go"));
}

TEST_F(AnimationControllerTest, ResettingEveryTriggerParameterLeavesBoolsAloneAndStopsPendingTransitions) {
  auto& anim = MakeController(R"({
    "parameters": [{"name": "Walk", "type": "trigger"}, {"name": "Idle", "type": "trigger"},
                   {"name": "Carry", "type": "bool"}, {"name": "Chop", "type": "trigger"}],
    "layers": [{"name": "Base", "defaultState": "Stand", "states": [{"name": "Walk"}, {"name": "Stand"}],
                "anyState": [{"to": "Walk", "conditions": [{"parameter": "Walk", "mode": "if"}]}]}]
  })");
  anim.SetTrigger("Walk");
  anim.SetTrigger("Idle");
  anim.SetTrigger("Chop");
  anim.SetBool("Carry", true);

  int triggers = 0;
  // Walks the controller's own parameter list, as code that does not know the names would; the
  // type check keeps the bool Carry out of it.
  for (const engine::AnimatorParameter& p : anim.GetParameters()) {
    if (p.type != engine::AnimatorParameterType::Trigger) continue;
    anim.ResetTrigger(p.name);
    ++triggers;
  }
  EXPECT_EQ(triggers, 3);
  EXPECT_FALSE(anim.IsTriggerSet("Walk"));
  EXPECT_FALSE(anim.IsTriggerSet("Idle"));
  EXPECT_FALSE(anim.IsTriggerSet("Chop"));
  EXPECT_TRUE(anim.GetBool("Carry"));
  // Stand is the default although Walk is listed first, so a leftover Walk trigger would show as a
  // change of state here.
  StepFrame();
  EXPECT_EQ(anim.GetCurrentStateName(), "Stand");
}

TEST_F(AnimationControllerTest, AnExitTimeBelowOneOnALoopingStateIsMetOncePerLoopNotWheneverConditionsHold) {
  auto& anim = MakeController(R"({
    "parameters": [{"name": "Go", "type": "bool"}],
    "clips": [{"name": "Loop", "length": 1, "loop": true}],
    "layers": [{"name": "Base", "states": [
      {"name": "A", "clip": "Loop",
       "transitions": [{"to": "B", "exitTime": 0.5, "conditions": [{"parameter": "Go", "mode": "if"}]}]},
      {"name": "B"}]}]
  })");
  // With a 1 s loop and exitTime 0.5, the first chance to leave is at 0.5 s, and it passes while
  // Go is false.
  StepSeconds(0.7);
  anim.SetBool("Go", true);
  // Now at 1.4 loops. Go holds, but the next chance comes only at 1.5.
  StepSeconds(0.7);
  EXPECT_EQ(anim.GetCurrentStateName(), "A") << "the exit time of this loop had passed when Go was set";
  // Reaches 1.6 loops, past the exit time of the second loop.
  StepSeconds(0.2);
  EXPECT_EQ(anim.GetCurrentStateName(), "B") << "taken at 1.5 loops";
}

TEST_F(AnimationControllerTest, LayerWeightsStartAtTheAssetsValuesAreClampedAndGateTheLayersEvents) {
  auto& anim = MakeController(R"({
    "clips": [{"name": "Grip", "length": 1, "loop": true, "events": [{"time": 0.5, "function": "Grip"}]}],
    "layers": [{"name": "Base", "states": [{"name": "Idle"}]},
               {"name": "Carry", "weight": 0, "states": [{"name": "Hold", "clip": "Grip"}]}]
  })");
  // The recorder answers to "Hit" by default, so without this the count would stay 0 for the wrong
  // reason.
  recorder->methods = {"Grip"};
  EXPECT_EQ(anim.GetLayerCount(), 2);
  EXPECT_EQ(anim.GetLayerIndex("Carry"), 1);
  EXPECT_FLOAT_EQ(anim.GetLayerWeight(0), 1.0f);
  EXPECT_FLOAT_EQ(anim.GetLayerWeight(1), 0.0f);

  StepSeconds(2.0);
  EXPECT_EQ(recorder->Count("Grip"), 0) << "a layer of weight 0 fires no events";
  anim.SetLayerWeight(1, 1.0f);
  // Any 1 s stretch of this 1 s loop passes the event at 0.5 once, wherever playback stood when
  // the weight was raised.
  StepSeconds(1.0);
  EXPECT_EQ(recorder->Count("Grip"), 1);

  anim.SetLayerWeight(1, 5.0f);
  EXPECT_FLOAT_EQ(anim.GetLayerWeight(1), 1.0f);
  anim.SetLayerWeight(1, -1.0f);
  EXPECT_FLOAT_EQ(anim.GetLayerWeight(1), 0.0f);

  anim.SetLayerWeight(7, 1.0f);
  // The log covers the whole test, so a count of 1 also shows that clamping 5 and -1 gave no
  // warning; the single one comes from layer 7, which does not exist.
  EXPECT_EQ(Log().Count(engine::LogLevel::Warning), 1);
  EXPECT_EQ(anim.GetLayerCount(), 2);
}

// One pair of speeds and the number of hits expected in 1.5 s of world time.
struct SpeedCase {
  float controllerSpeed;
  float speedParameter;
  int hitsIn1500ms;
};

// Adds the parameter through WithParamInterface because the fixture already derives from the gtest
// base; TestWithParam would bring in that base a second time.
class AnimationSpeedTest : public AnimationControllerTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(AnimationSpeedTest, TheControllerSpeedAndTheStatesSpeedParameterScaleClipTime) {
  auto& anim = MakeController(kChopLoop);
  anim.speed = GetParam().controllerSpeed;
  anim.SetFloat("AnimSpeed", GetParam().speedParameter);
  anim.SetTrigger("Chop");
  // Takes the trigger, so that the 1.5 s below are spent in Chop.
  StepFrame();
  StepSeconds(1.5);
  EXPECT_EQ(recorder->Count("Hit"), GetParam().hitsIn1500ms);
}

// The two speeds multiply. At 1 x 1 the hits come at 0.2, 0.7 and 1.2 s, so 3; at 2 x 1 the clip
// covers 3 s, six loops, so 6; 0.5 x 2 is again 1, so 3. A parameter of 0 stands still, and -1
// does not play the clip backwards over its event.
INSTANTIATE_TEST_SUITE_P(Speeds, AnimationSpeedTest,
                         ::testing::Values(SpeedCase{1.0f, 1.0f, 3}, SpeedCase{2.0f, 1.0f, 6},
                                           SpeedCase{1.0f, 0.0f, 0}, SpeedCase{0.5f, 2.0f, 3},
                                           SpeedCase{1.0f, -1.0f, 0}));

TEST_F(AnimationControllerTest, PlayJumpsToAStateAndFiresItsEventsFromThatTimeOn) {
  auto& anim = MakeController(kChopLoop);
  // Starts at half the clip, 0.25 s, already past the Hit at 0.2 s, so the first loop must fire
  // nothing.
  anim.Play("Chop", 0, 0.5f);
  // Runs from 0.25 s to 0.95 s of clip time and passes one Hit, at 0.7 s, which is normalized 1.4.
  StepSeconds(0.7);
  ASSERT_EQ(recorder->Count("Hit"), 1);
  EXPECT_NEAR(recorder->heard[0].normalizedTime, 1.4f, kFrameTime / 0.5f + 1e-4f);
}

TEST_F(AnimationControllerTest, DisablingPutsTheControllerBackInItsDefaultStateWithDefaultValues) {
  auto& anim = MakeController(kChopLoop);
  anim.SetFloat("AnimSpeed", 3.0f);
  anim.Play("Chop");
  // Set while Chop is playing, and Chop may not transition to itself, so this trigger is still
  // pending when the controller is disabled and the reset has something to clear.
  anim.SetTrigger("Chop");
  StepFrames(5);
  ASSERT_EQ(anim.GetCurrentStateName(), "Chop");
  ASSERT_TRUE(anim.IsTriggerSet("Chop")) << "no transition into the state it is in";
  anim.SetEnabled(false);
  // Read after disabling, so it compares only the frames stepped while the controller is off.
  const float frozen = anim.GetNormalizedTime();
  StepFrames(5);
  EXPECT_FLOAT_EQ(anim.GetNormalizedTime(), frozen) << "a disabled controller does not advance";
  anim.SetEnabled(true);
  EXPECT_EQ(anim.GetCurrentStateName(), "Idle");
  EXPECT_FLOAT_EQ(anim.GetNormalizedTime(), 0.0f);
  // 1 is the asset's defaultFloat for AnimSpeed, not a plain zero, so this shows the reset goes to
  // the asset's values.
  EXPECT_FLOAT_EQ(anim.GetFloat("AnimSpeed"), 1.0f);
  EXPECT_FALSE(anim.IsTriggerSet("Chop"));
}

TEST_F(AnimationControllerTest, ParametersSetByIdAreTheSameAsByName) {
  auto& anim = MakeController(kChopLoop);
  // The hash needs computing only once, so callers can keep it in a static and skip the name on
  // later calls.
  static const std::int32_t kAnimSpeed = AnimationController::StringToHash("AnimSpeed");
  anim.SetFloat(kAnimSpeed, 2.5f);
  EXPECT_FLOAT_EQ(anim.GetFloat("AnimSpeed"), 2.5f);
  anim.SetTrigger(AnimationController::StringToHash("Chop"));
  EXPECT_TRUE(anim.IsTriggerSet("Chop"));
}

TEST_F(AnimationControllerTest, AMissingOrMistypedParameterWarnsOnceAndChangesNothing) {
  auto& anim = MakeController(kChopLoop);
  anim.SetTrigger("Jump");
  anim.SetTrigger("Jump");
  // The second SetTrigger("Jump") adds no message, so a bad name used each frame does not flood
  // the log.
  EXPECT_EQ(Log().Count("'Jump'"), 1);
  // The name exists but is a trigger, so the bool setter has to report the wrong type and leave
  // the trigger unset.
  anim.SetBool("Chop", true);
  EXPECT_FALSE(anim.IsTriggerSet("Chop")) << "a bool setter does not touch a trigger of that name";
  EXPECT_EQ(Log().Count("'Chop'"), 1);
  EXPECT_FLOAT_EQ(anim.GetFloat("Nope"), 0.0f);
}

TEST_F(AnimationControllerTest, AControllerWithoutAnAssetWarnsAndDoesNothing) {
  auto& bare = CreateNode("bare").AddComponent<AnimationController>();
  bare.SetTrigger("Chop");
  StepFrame();
  EXPECT_EQ(bare.GetLayerCount(), 0);
  EXPECT_EQ(bare.GetCurrentStateName(), "");
  // One warning for the whole test: neither the frame nor the two getters adds another.
  EXPECT_EQ(Log().Count(engine::LogLevel::Warning), 1);
}

TEST_F(AnimationControllerTest, AControllerFollowsItsAssetFieldAndStopsWhenTheAssetIsGone) {
  auto& anim = MakeController(kChopLoop);
  anim.Play("Chop");
  auto other = Load(kChopOnce);
  // Writes the field directly instead of calling SetController. The checks below run before any
  // frame, so the queries themselves must notice the new asset and drop the Chop state that was
  // being played.
  anim.controller = other.get();  // as a file or a copy sets it
  EXPECT_EQ(anim.GetCurrentStateName(), "Idle");
  EXPECT_TRUE(anim.HasParameter("Chop"));
  EXPECT_FALSE(anim.HasParameter("AnimSpeed"));
  // Destroys the asset while the controller's field was last set to it; from then on the
  // controller must behave as if it had none.
  other.reset();
  StepFrame();
  EXPECT_EQ(anim.GetPlaying(), nullptr);
  EXPECT_EQ(anim.GetLayerCount(), 0);
}

TEST_F(AnimationControllerTest, AnAssetThatFailsItsCheckIsReportedAndPlaysAsNone) {
  auto asset = std::make_unique<engine::AnimationControllerAsset>();
  // The path is set before OnLoaded so that the report can name the asset.
  asset->SetPath("anim/Broken");
  engine::AnimatorLayer& layer = asset->layers.emplace_back();
  layer.name = "Base";
  layer.states.emplace_back().name = "A";
  layer.states[0].transitions.emplace_back().to = "Nowhere";
  // Gives the transition a valid way to end, since one with neither exit time nor conditions is an
  // error too; the unknown destination is then the one thing wrong.
  layer.states[0].transitions[0].exitTime = 1.0f;
  // The asset was built in code and not parsed, so this call is what runs the check and logs the
  // result.
  asset->OnLoaded();
  EXPECT_FALSE(asset->IsPlayable());
  EXPECT_TRUE(Log().Has("anim/Broken"));
  EXPECT_TRUE(Log().Has("/layers/0/states/0/transitions/0/to"));

  auto& anim = CreateNode("n").AddComponent<AnimationController>();
  anim.controller = asset.get();
  EXPECT_EQ(anim.GetPlaying(), nullptr);
  EXPECT_EQ(anim.GetLayerCount(), 0);
  // Stepping a controller whose asset is not playable must be harmless.
  StepFrame();
}

// --- conditions -----------------------------------------------------------------------------------------------

struct ConditionCase {
  const char* type;  // of the parameter "p"
  // A JSON object, spliced as it stands into the transition's conditions array.
  const char* condition;
  // Runs after the asset is attached and before the frame; an empty function tests the parameter's
  // default.
  std::function<void(AnimationController&)> set;
  bool taken;
};

class AnimationConditionTest : public AnimationControllerTest,
                               public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(AnimationConditionTest, ATransitionIsTakenExactlyWhenItsConditionHolds) {
  const ConditionCase& c = GetParam();
  // Builds two states, A first and so the starting one, with a single transition from A to B that
  // has no exit time. One frame is then enough to show whether the condition holds.
  const std::string json = std::string(R"({"parameters": [{"name": "p", "type": ")") + c.type +
                           R"("}], "layers": [{"name": "Base", "states": [{"name": "A", "transitions": [{"to": "B",
                           "conditions": [)" +
                           c.condition + R"(]}]}, {"name": "B"}]}]})";
  auto& anim = MakeController(json.c_str());
  c.set(anim);
  StepFrame();
  EXPECT_EQ(anim.GetCurrentStateName(), c.taken ? "B" : "A") << c.condition;
}

// Greater and less are strict, so a value equal to the threshold fails both. Rows that set nothing
// rely on defaults: a float of 0 is less than 0.5, and a bool is false, which fails "if" and meets
// "ifNot".
INSTANTIATE_TEST_SUITE_P(
    Table, AnimationConditionTest,
    ::testing::Values(
        ConditionCase{"float", R"({"parameter": "p", "mode": "greater", "threshold": 0.5})",
                      [](AnimationController& a) { a.SetFloat("p", 0.6f); }, true},
        ConditionCase{"float", R"({"parameter": "p", "mode": "greater", "threshold": 0.5})",
                      [](AnimationController& a) { a.SetFloat("p", 0.5f); }, false},
        ConditionCase{"float", R"({"parameter": "p", "mode": "less", "threshold": 0.5})",
                      [](AnimationController& a) { a.SetFloat("p", 0.4f); }, true},
        ConditionCase{"float", R"({"parameter": "p", "mode": "less", "threshold": 0.5})",
                      [](AnimationController& a) { a.SetFloat("p", 0.5f); }, false},
        ConditionCase{"float", R"({"parameter": "p", "mode": "less", "threshold": 0.5})",
                      [](AnimationController&) {}, true},
        ConditionCase{"float", R"({"parameter": "p", "mode": "equals", "threshold": 2})",
                      [](AnimationController& a) { a.SetFloat("p", 2.0f); }, true},
        ConditionCase{"float", R"({"parameter": "p", "mode": "equals", "threshold": 2})",
                      [](AnimationController& a) { a.SetFloat("p", 2.1f); }, false},
        ConditionCase{"int", R"({"parameter": "p", "mode": "greater", "threshold": 3})",
                      [](AnimationController& a) { a.SetInteger("p", 4); }, true},
        ConditionCase{"int", R"({"parameter": "p", "mode": "greater", "threshold": 3})",
                      [](AnimationController& a) { a.SetInteger("p", 3); }, false},
        ConditionCase{"int", R"({"parameter": "p", "mode": "equals", "threshold": 3})",
                      [](AnimationController& a) { a.SetInteger("p", 3); }, true},
        ConditionCase{"int", R"({"parameter": "p", "mode": "notEqual", "threshold": 3})",
                      [](AnimationController& a) { a.SetInteger("p", 3); }, false},
        ConditionCase{"int", R"({"parameter": "p", "mode": "notEqual", "threshold": 3})",
                      [](AnimationController& a) { a.SetInteger("p", 2); }, true},
        ConditionCase{"bool", R"({"parameter": "p", "mode": "if"})",
                      [](AnimationController& a) { a.SetBool("p", true); }, true},
        ConditionCase{"bool", R"({"parameter": "p", "mode": "if"})", [](AnimationController&) {}, false},
        ConditionCase{"bool", R"({"parameter": "p", "mode": "ifNot"})", [](AnimationController&) {}, true},
        ConditionCase{"bool", R"({"parameter": "p", "mode": "ifNot"})",
                      [](AnimationController& a) { a.SetBool("p", true); }, false},
        ConditionCase{"trigger", R"({"parameter": "p", "mode": "if"})",
                      [](AnimationController& a) { a.SetTrigger("p"); }, true},
        ConditionCase{"trigger", R"({"parameter": "p", "mode": "if"})",
                      [](AnimationController& a) {
                        // Set and reset ahead of the frame, so the transition never sees the
                        // trigger.
                        a.SetTrigger("p");
                        a.ResetTrigger("p");
                      },
                      false}));

}  // namespace
