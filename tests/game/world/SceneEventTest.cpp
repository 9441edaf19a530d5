// Scene events bound in scene data: calls with no argument and with a component argument, and the start
// raiser that fires them when its node first becomes active.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/world/CameraAndWallTypes.h"
#include "game/world/SceneEvent.h"
#include "game/world/SceneEventOnStart.h"
#include "tests/kit/SceneJson.h"
#include "tests/kit/WorldFixture.h"

namespace {

using engine::SceneNode;
using isles::SceneEvent;
using isles::SceneEventOnStart;

// Two unrelated component classes: Guest is what Host::Welcome takes, and Stranger serves as an
// argument of the wrong class.
class Guest : public engine::Component {};
class Stranger : public engine::Component {};

// Records each call in order, so a test can check which calls ran, with which guest and in what
// sequence.
class Host : public engine::Component {
 public:
  void Welcome(Guest& guest) { calls.push_back("Welcome " + guest.GetNode().GetName()); }
  void Ring() { calls.push_back("Ring"); }
  // Takes an int rather than a component, so an event cannot call it even though it is registered;
  // the event reports it like an unknown method.
  void Count(int) { calls.push_back("Count"); }
  std::vector<std::string> calls;
};

// Scene data and events find classes and methods by the names given here, so these strings must
// match the "type", "component" and "method" entries in kHall.
void RegisterHostTypes(engine::TypeRegistry& types) {
  types.Use(&isles::RegisterCameraAndWallTypes);
  types.ComponentClass<Guest>("SceneEventTestGuest");
  types.ComponentClass<Stranger>("SceneEventTestStranger");
  types.ComponentClass<Host>("SceneEventTestHost")
      .Method("Welcome", &Host::Welcome)
      .Method("Ring", &Host::Ring)
      .Method("Count", &Host::Count);
}

class SceneEventTest : public testkit::WorldFixture {
 protected:
  SceneEventTest() { engine::TypeRegistry::Global().Use(&RegisterHostTypes); }

  SceneNode& Find(const char* path) {
    // Door has to be found while it is switched off, so the search must include inactive nodes.
    SceneNode* node = World().FindByName(path, true);
    EXPECT_NE(node, nullptr) << path;
    return *node;
  }
  Host& TheHost() { return *Find("Hall").GetComponent<Host>(); }
};

// The hall's door is switched off; guests and the host stand around it.
constexpr const char* kHall = R"({"nodes": [
  {"name": "Hall", "components": [{"type": "SceneEventTestHost"}]},
  {"name": "Ann", "components": [{"type": "SceneEventTestGuest"}]},
  {"name": "Bob", "components": [{"type": "SceneEventTestGuest"}]},
  {"name": "Cat", "components": [{"type": "SceneEventTestStranger"}, {"type": "SceneEventTestGuest"}]},
  {"name": "Door", "active": false, "components": [{"type": "SceneEventOnStart", "fields": {"onStart": {"calls": [
    {"target": {"node": "Hall", "component": "SceneEventTestHost"}, "method": "Welcome",
     "argument": {"node": "Ann", "component": "SceneEventTestGuest"}},
    {"target": {"node": "Hall", "component": "SceneEventTestHost"}, "method": "Ring"},
    {"target": {"node": "Hall", "component": "SceneEventTestHost"}, "method": "Welcome",
     "argument": {"node": "Cat", "component": "SceneEventTestGuest"}}
  ]}}}]}
]})";

TEST_F(SceneEventTest, AStartEventCallsItsMethodsWithTheComponentsNamedInTheSceneOnceWhenItsNodeFirstTurnsOn) {
  ASSERT_EQ(testkit::BuildSceneFromJson(kHall), "");
  StepFrames(2);
  EXPECT_TRUE(TheHost().calls.empty()) << "the door's node is off";

  // Cat carries a Stranger ahead of its Guest. The third call works only if the argument is
  // resolved by the component class named in the scene data.
  Find("Door").SetActive(true);
  StepFrames(2);
  EXPECT_EQ(TheHost().calls, (std::vector<std::string>{"Welcome Ann", "Ring", "Welcome Cat"}))
      << "the argument is the component named, not the first one on its node";

  // Turning the node off and on again must not raise the event a second time, so the record stays
  // at three calls.
  Find("Door").SetActive(false);
  StepFrame();
  Find("Door").SetActive(true);
  StepFrames(2);
  EXPECT_EQ(TheHost().calls.size(), 3u) << "a component starts once";
  EXPECT_EQ(Log().Count(engine::LogLevel::Warning), 0);
}

TEST_F(SceneEventTest, ACallWhoseArgumentIsGoneMissingOrOfAnotherClassIsLoggedAndTheOthersStillRun) {
  Host& host = CreateNode("Hall").AddComponent<Host>();
  Guest& ann = CreateNode("Ann").AddComponent<Guest>();
  Guest& bob = CreateNode("Bob").AddComponent<Guest>();
  Stranger& stranger = CreateNode("Stranger").AddComponent<Stranger>();
  SceneEvent event;
  // Six calls, of which only the last can run. The others fail in turn on a destroyed argument, an
  // argument of another class, no argument at all, a method with an unsupported parameter and an
  // unknown method, which gives the five warnings counted below.
  event.calls = {{&host, "Welcome", &bob}, {&host, "Welcome", &stranger}, {&host, "Welcome"}, {&host, "Count"},
                 {&host, "Missing"},       {&host, "Welcome", &ann}};
  // Bob is destroyed after the event has taken hold of him, so the call must notice that its
  // argument is gone instead of using a dead component.
  World().DestroyImmediate(bob.GetNode());
  int raised = 0;
  // Listeners subscribed from code are told once per Invoke, whatever happens to the bound calls.
  event.listeners.Subscribe([&] { ++raised; });

  // The text passed in is put in front of the warnings, so a log line shows which event failed.
  event.Invoke("Door");

  EXPECT_EQ(host.calls, std::vector<std::string>{"Welcome Ann"});
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(Log().Count(engine::LogLevel::Warning), 5);
  EXPECT_TRUE(Log().Has("Door: the argument of 'Hall.Welcome' is missing"));
  EXPECT_TRUE(Log().Has("'Stranger' is not what 'Hall.Welcome' takes"));
  EXPECT_TRUE(Log().Has("'Hall' has no method 'Count'"));
}

TEST_F(SceneEventTest, AnArgumentDestroyedAfterLoadingMakesItsCallALoggedNoOp) {
  ASSERT_EQ(testkit::BuildSceneFromJson(kHall), "");
  // Ann goes after the scene is built but before Door turns on, so the loss shows only when the
  // event is raised. Her call is dropped and the other two keep their order.
  World().DestroyImmediate(Find("Ann"));
  Find("Door").SetActive(true);
  StepFrames(2);
  EXPECT_EQ(TheHost().calls, (std::vector<std::string>{"Ring", "Welcome Cat"}));
  EXPECT_TRUE(Log().Has("the argument of 'Hall.Welcome' is missing"));
}

}  // namespace
