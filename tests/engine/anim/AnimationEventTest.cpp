/*
 * Checks who hears a clip event and what a handler may do while it is being called. Events go to
 * the components of the controller's own node, either through AnimationEventReceiver or through a
 * method registered with the TypeRegistry under the event's name. Several tests use handlers that
 * disable, enable or destroy controllers in the middle of a step, and then check that the rest of
 * the step still behaves. The others count calls and log messages across loops and long frames.
 */
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/engine/anim/AnimTestSupport.h"
#include "tests/kit/WorldFixture.h"

namespace {

using animtest::Load;
using animtest::Recorder;
using engine::AnimationController;

// One looping state whose clip calls "Hit" then "Swing" at 0.25 s of each 0.5 s loop.
constexpr const char* kSwing = R"({
  "clips": [{"name": "Swing", "length": 0.5, "loop": true,
             "events": [{"time": 0.25, "function": "Hit"}, {"time": 0.25, "function": "Swing"}]}],
  "layers": [{"name": "Base", "states": [{"name": "Swing", "clip": "Swing"}]}]
})";

class AnimationEventTest : public testkit::WorldFixture {
 protected:
  // Takes the node so that a test can run several controllers at once. They share one asset,
  // loaded on first use and owned by the fixture.
  AnimationController& MakeController(engine::SceneNode& node) {
    auto& anim = node.AddComponent<AnimationController>();
    if (!swing) swing = Load(kSwing);
    anim.SetController(swing.get());
    return anim;
  }
  std::unique_ptr<engine::AnimationControllerAsset> swing;
};

TEST_F(AnimationEventTest, AClipEventRunsOnEveryComponentOfTheNodeThatHasTheMethodAndOnNoOtherNode) {
  auto& node = CreateNode("skin");
  auto& child = CreateNode("axe", &node);
  MakeController(node);
  auto& first = node.AddComponent<Recorder>();
  auto& onlySwing = node.AddComponent<Recorder>();
  onlySwing.methods = {"Swing"};
  auto& second = node.AddComponent<Recorder>();
  second.methods = {"Hit", "Swing"};
  auto& elsewhere = child.AddComponent<Recorder>();

  // Passes 0.25 s of the first loop and stops before 0.75 s, so each event fires once.
  StepSeconds(0.3);
  EXPECT_EQ(first.Count("Hit"), 1);
  EXPECT_EQ(onlySwing.Count("Hit"), 0);
  EXPECT_EQ(onlySwing.Count("Swing"), 1);
  EXPECT_EQ(second.Count("Hit"), 1);
  EXPECT_EQ(second.Count("Swing"), 1);
  EXPECT_TRUE(elsewhere.heard.empty());
  // The first recorder does not know "Swing", but others do; an event is reported only when no
  // component answers it.
  EXPECT_FALSE(Log().Has("clip event"));
}

TEST_F(AnimationEventTest, AnEventNoComponentAnswersIsReportedOnceNotEveryLoop) {
  auto& node = CreateNode("skin");
  MakeController(node);
  node.AddComponent<Recorder>();  // knows "Hit" only
  // Four loops, with Swing due at 0.25, 0.75, 1.25 and 1.75 s, and still a single message.
  StepSeconds(2.0);
  EXPECT_EQ(Log().Count("'Swing'"), 1);
}

TEST_F(AnimationEventTest, AHandlerThatDisablesTheControllerStopsTheRestOfItsStep) {
  struct Stopper : engine::Component, engine::AnimationEventReceiver {
    bool OnAnimationEvent(std::string_view method) override {
      if (method != "Hit") return false;
      GetNode().GetComponent<AnimationController>()->SetEnabled(false);
      return true;
    }
  };
  auto& node = CreateNode("skin");
  MakeController(node);
  node.AddComponent<Stopper>();
  auto& recorder = node.AddComponent<Recorder>();
  recorder.methods = {"Swing"};
  // Hit and Swing share the time 0.25 and fire in the order the clip lists them. Without the stop,
  // 1 s would bring two Swings.
  StepSeconds(1.0);
  EXPECT_TRUE(recorder.heard.empty()) << "the Swing at the same time comes after the Hit that stopped playback";
}

TEST_F(AnimationEventTest, AHandlerMayDestroyTheControllersNodeAtOnce) {
  struct Destroyer : engine::Component, engine::AnimationEventReceiver {
    bool OnAnimationEvent(std::string_view method) override {
      if (method != "Hit") return false;
      // Destroys the node this component sits on from within its own call, so nothing after this
      // line may touch a member; returning a constant is all that is left to do.
      GetWorld()->DestroyImmediate(GetNode());
      return true;
    }
  };
  auto& doomed = CreateNode("doomed");
  MakeController(doomed);
  doomed.AddComponent<Destroyer>();
  auto& survivor = CreateNode("survivor");
  MakeController(survivor);
  auto& recorder = survivor.AddComponent<Recorder>();

  // The survivor's Hit falls at 0.25 s and its next at 0.75 s, so 0.6 s gives one.
  StepSeconds(0.6);
  EXPECT_EQ(World().FindByName("doomed"), nullptr);
  EXPECT_EQ(recorder.Count("Hit"), 1) << "controllers after the destroyed one still advance";
}

// A class that registers its event methods, as game classes do.
class Axe : public engine::Component {
 public:
  int hits = 0;
  // Counts calls of the method registered as "Swing". It takes an int, so the event of that name
  // must not reach it.
  int trails = 0;
  void Hit() { ++hits; }
  void SetTrail(int) { ++trails; }
  static void Register(engine::TypeRegistry& types) {
    types.ComponentClass<Axe>("AnimationEventTestAxe").Method("Hit", &Axe::Hit).Method("Swing", &Axe::SetTrail);
  }
};
void RegisterTestTypes(engine::TypeRegistry& types) { Axe::Register(types); }

TEST_F(AnimationEventTest, AClipEventCallsTheRegisteredNoArgumentMethodOfItsName) {
  engine::TypeRegistry::Global().Use(&RegisterTestTypes);
  auto& node = CreateNode("skin");
  MakeController(node);
  auto& axe = node.AddComponent<Axe>();
  StepSeconds(0.3);
  EXPECT_EQ(axe.hits, 1);
  EXPECT_EQ(axe.trails, 0) << "a method taking an int is not an event handler";
  // Since the method with an argument does not count as an answer, the Swing event is reported as
  // unanswered.
  EXPECT_TRUE(Log().Has("'Swing'"));
}

TEST_F(AnimationEventTest, AFrameLongerThanALoopFiresTheEventOnceForEveryLoopItCovers) {
  const auto flicker = Load(R"({
    "clips": [{"name": "Flicker", "length": 0.1, "loop": true, "events": [{"time": 0.05, "function": "Hit"}]}],
    "layers": [{"name": "Base", "states": [{"name": "Flicker", "clip": "Flicker"}]}]
  })");
  auto& node = CreateNode("torch");
  node.AddComponent<AnimationController>().SetController(flicker.get());
  auto& recorder = node.AddComponent<Recorder>();
  StepFrame(0.3f);
  EXPECT_EQ(recorder.Count("Hit"), 3) << "0.05, 0.15 and 0.25";
  // Playback continues from 0.3 s, so the second frame adds three more hits, with none lost or
  // repeated where the two frames meet.
  StepFrame(0.3f);
  EXPECT_EQ(recorder.Count("Hit"), 6) << "0.35, 0.45 and 0.55";
}

TEST_F(AnimationEventTest, ControllersEnabledByAHandlerStartAdvancingAtTheNextFrame) {
  struct Enabler : engine::Component, engine::AnimationEventReceiver {
    AnimationController* other = nullptr;
    bool OnAnimationEvent(std::string_view method) override {
      if (method != "Hit") return false;
      other->SetEnabled(true);
      return true;
    }
  };
  auto& node = CreateNode("a");
  MakeController(node);
  auto& enabler = node.AddComponent<Enabler>();
  auto& otherNode = CreateNode("b");
  auto& other = MakeController(otherNode);
  // Disabled before the first frame, so its playback is still at 0 when the handler enables it.
  other.SetEnabled(false);
  enabler.other = &other;

  // Stops in the very frame whose Hit enabled the other controller; the cap of 60 keeps a failure
  // from looping forever.
  for (int i = 0; i < 60 && !other.IsEnabled(); ++i) StepFrame();
  ASSERT_TRUE(other.IsEnabled());
  EXPECT_FLOAT_EQ(other.GetNormalizedTime(), 0.0f) << "no playback in the frame it was enabled in";
  StepFrame();
  // Exactly one frame of playback, as a fraction of the 0.5 s clip.
  EXPECT_NEAR(other.GetNormalizedTime(), kFrameTime / 0.5f, 1e-5f);
}

}  // namespace
