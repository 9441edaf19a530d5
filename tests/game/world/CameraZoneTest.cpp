/*
 * Moves a player in and out of trigger boxes and checks which virtual camera has the view.
 * Entering a zone makes a camera for it. Leaving starts a wait, after which the camera's priority
 * falls to 0, the view blends back and the camera is removed. The zones share the static
 * CameraZone::history: with one zone in it the camera gets priority 11, with a second one inside
 * it 12. Steps are timed to end just before or just after a wait of 0.5 or 1 second and a blend of
 * 0.5 second.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/world/CameraAndWallTypes.h"
#include "game/world/CameraFocusManager.h"
#include "game/world/CameraZone.h"
#include "tests/game/world/CameraFocusScene.h"
#include "tests/kit/SceneJson.h"

namespace {

using engine::SceneNode;
using engine::Vec3;
using engine::VirtualCamera;
using isles::CameraZone;

class CameraZoneTest : public gameworldtest::CameraFocusScene {
 protected:
  // The node stays at the origin, so the box reaches half of `size` to each side: 20 gives 10 m
  // and 4 gives 2 m. No frame runs in here, which leaves a test free to set more fields before the
  // player moves in.
  CameraZone& Zone(const std::string& name, float size, float waitDuration) {
    SceneNode& node = CreateNode(name);
    auto& box = node.AddComponent<engine::BoxCollider>();
    box.SetTrigger(true);
    box.SetSize({size, 4.0f, size});
    auto& zone = node.AddComponent<CameraZone>();
    zone.waitDuration = waitDuration;
    zone.blendDefinition = {engine::CameraBlendStyle::Linear, 0.5f};
    return zone;
  }

  static constexpr Vec3 kOutside{50.0f, 0.0f, 0.0f};
  // At x = 8 the player is inside a box of size 20, which ends at 10, but outside one of size 4,
  // which ends at 2.
  static constexpr Vec3 kOuterOnly{8.0f, 0.0f, 0.0f};
  static constexpr Vec3 kInner{0.0f, 0.0f, 0.0f};
};

TEST_F(CameraZoneTest, AZoneInsideAnotherGivesPriorities11And12AndLeavingItReturnsToTheOuterAfterItsWait) {
  CameraZone& outer = Zone("Outer", 20.0f, 1.0f);
  CameraZone& inner = Zone("Inner", 4.0f, 1.0f);
  inner.rotateX = 35.0f;
  inner.rotateY = 90.0f;
  inner.distance = 8.0f;

  MovePlayer(kOuterOnly);
  ASSERT_TRUE(outer.vcamNew);
  EXPECT_EQ(outer.vcamNew->GetNode().GetName(), "vcam_0");
  EXPECT_EQ(outer.vcamNew->GetPriority(), 11);
  EXPECT_EQ(outer.vcamNew->follow.Get(), player.Get()) << "a zone camera keeps following what the copy followed";

  MovePlayer(kInner);
  ASSERT_TRUE(inner.vcamNew);
  EXPECT_EQ(inner.vcamNew->GetNode().GetName(), "vcam_1");
  EXPECT_EQ(inner.vcamNew->GetPriority(), 12);
  EXPECT_FLOAT_EQ(inner.vcamNew->GetFramingFollower()->cameraDistance, 8.0f);
  const engine::Quat expected = engine::QuatFromEulerDegrees({35.0f, 90.0f, 0.0f});
  // A quaternion and its negative are the same rotation, so the dot product may come out as 1 or
  // -1; the absolute value accepts both.
  EXPECT_NEAR(std::abs(glm::dot(inner.vcamNew->GetNode().GetLocalRotation(), expected)), 1.0f, 1e-5f);
  EXPECT_EQ(CameraZone::history.size(), 2u);
  EXPECT_EQ(Shown(), inner.vcamNew.Get());

  MovePlayer(kOuterOnly);
  // Held separately so that the camera can still be checked after the zone has let it go. The
  // reference turns false once the camera is destroyed, which the last check relies on.
  engine::Ref<VirtualCamera> innerCamera = inner.vcamNew;
  StepSeconds(0.9);
  EXPECT_EQ(innerCamera->GetPriority(), 12) << "the inner camera holds until its wait is over";
  EXPECT_EQ(Shown(), innerCamera.Get());
  // 0.9 + 0.2 = 1.1 seconds since leaving, just past the wait of 1 second.
  StepSeconds(0.2);
  EXPECT_EQ(innerCamera->GetPriority(), 0);
  EXPECT_EQ(Shown(), outer.vcamNew.Get());
  // Must stop the test on failure, since the next line reads element 0.
  ASSERT_EQ(CameraZone::history.size(), 1u);
  EXPECT_EQ(CameraZone::history[0].Get(), &outer);
  // Twice the blend is 1 second. The release came about 0.1 second before this step, so about 1.2
  // seconds have passed by its end.
  StepSeconds(1.1);
  EXPECT_FALSE(innerCamera) << "gone after twice the blend time";
}

// Two returns are compared: one at 0.5 second, within the wait, and one at 1.1 seconds, after the
// release. Only the second may produce a new camera.
TEST_F(CameraZoneTest, ComingBackWhileLeavingKeepsTheCameraAndComingBackAfterTheReleaseMakesANewOne) {
  CameraZone& zone = Zone("Zone", 10.0f, 1.0f);
  MovePlayer(kInner);
  engine::Ref<VirtualCamera> first = zone.vcamNew;
  ASSERT_TRUE(first);

  MovePlayer(kOutside);
  StepSeconds(0.5);
  MovePlayer(kInner);
  EXPECT_EQ(zone.vcamNew, first);
  EXPECT_EQ(first->GetPriority(), 11);
  EXPECT_EQ(CameraZone::history.size(), 1u);
  // By now 2 seconds have gone by since the player left, so a release still pending from that exit
  // would have shown.
  StepSeconds(1.5);
  EXPECT_EQ(first->GetPriority(), 11) << "coming back cancelled the release";

  MovePlayer(kOutside);
  StepSeconds(1.1);
  EXPECT_EQ(first->GetPriority(), 0);
  MovePlayer(kInner);
  ASSERT_TRUE(zone.vcamNew);
  EXPECT_NE(zone.vcamNew, first);
  // The first release emptied the history, so the new camera starts again at 11, not at 12.
  EXPECT_EQ(zone.vcamNew->GetPriority(), 11);
  EXPECT_TRUE(first) << "the old camera is still on its way out";
  StepSeconds(1.1);
  EXPECT_FALSE(first);
  EXPECT_EQ(Shown(), zone.vcamNew.Get());
}

TEST_F(CameraZoneTest, WeavingAcrossTheEdgeKeepsTheZoneCameraUntilThePlayerIsPastTheMargin) {
  CameraZone& zone = Zone("Zone", 10.0f, 0.5f);  // the box reaches 5 m from its middle
  zone.exitMargin = 2.0f;
  MovePlayer(kInner);
  engine::Ref<VirtualCamera> camera = zone.vcamNew;
  ASSERT_TRUE(camera);

  // With a margin of 2 the zone holds on up to x = 7. The values 5.6, 6.8 and 6.5 are outside the
  // box but within the margin, 4.5 and 4.8 are back inside. Each stop lasts 1 second, twice the
  // wait, so a wait started by mistake would have run out.
  for (float x : {5.6f, 4.5f, 6.8f, 4.8f, 6.5f}) {
    SCOPED_TRACE(x);
    MovePlayer({x, 0.0f, 0.0f});
    StepSeconds(1.0);
    EXPECT_EQ(zone.vcamNew, camera);
    EXPECT_EQ(camera->GetPriority(), 11);
    EXPECT_EQ(Shown(), camera.Get());
  }

  MovePlayer({7.3f, 0.0f, 0.0f});
  // The wait is 0.5 second: at 0.4 the camera still holds, at 0.6 it has been released.
  StepSeconds(0.4);
  EXPECT_EQ(camera->GetPriority(), 11) << "past the margin the wait begins";
  StepSeconds(0.2);
  EXPECT_EQ(camera->GetPriority(), 0);
  EXPECT_TRUE(CameraZone::history.empty());
}

// Both zones are still occupied when the focus ends, so the view has to go to the inner one,
// entered last.
TEST_F(CameraZoneTest, AFocusCameraWinsOverZoneCamerasAndHandsTheViewBackToTheLatestZone) {
  Zone("Outer", 20.0f, 1.0f);
  CameraZone& inner = Zone("Inner", 4.0f, 1.0f);
  MovePlayer(kOuterOnly);
  MovePlayer(kInner);
  auto& manager = CreateNode("CameraFocus").AddComponent<isles::CameraFocusManager>();
  manager.blendDefinition = {engine::CameraBlendStyle::Linear, 0.5f};

  SceneNode& area = CreateNode("Area");
  isles::CameraFocusManager::AddUnlockedArea(&area);
  StepFrame();
  ASSERT_TRUE(manager.vcamNew);
  EXPECT_EQ(Shown(), manager.vcamNew.Get());
  // Long enough for the focus on the area to end by itself; the manager's own history is empty
  // then.
  StepSeconds(1.6);
  EXPECT_TRUE(manager.history.empty());
  EXPECT_EQ(Shown(), inner.vcamNew.Get());
}

TEST_F(CameraZoneTest, OnlyThePlayerSwitchesTheCamera) {
  CameraZone& zone = Zone("Zone", 10.0f, 1.0f);
  SceneNode& visitor = CreateNode("Visitor");
  // The visitor starts outside and gets one physics step there, so that the move to the middle is
  // a real entry into the trigger.
  visitor.SetPosition(kOutside);
  visitor.AddComponent<engine::PhysicsBody>().SetKinematic(true);
  visitor.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
  StepPhysicsSteps(1);
  visitor.SetPosition(kInner);
  StepPhysicsSteps(1);
  EXPECT_FALSE(zone.vcamNew);
  EXPECT_TRUE(CameraZone::history.empty());
  EXPECT_EQ(Shown(), followCamera.Get());
}

// A target for the callbacks a scene binds to a zone's events.
class ZoneEventProbe : public engine::Component {
 public:
  int hits = 0;
  void Hit() { ++hits; }
  static void Register(engine::TypeRegistry& types) {
    types.ComponentClass<ZoneEventProbe>("ZoneEventProbe").Method("Hit", &ZoneEventProbe::Hit);
  }
};

// Gathers the types the scene data below names, so that one function can be passed to the global
// registry. It has to be used before the scene is built.
void RegisterZoneSceneTypes(engine::TypeRegistry& types) {
  types.Use(&engine::RegisterPhysicsTypes);
  types.Use(&isles::RegisterCameraAndWallTypes);
  ZoneEventProbe::Register(types);
}

// The zone comes from scene data, its first event bound to a method by name (and to one that does not exist).
TEST_F(CameraZoneTest, ZoneEventsComeAtEntryAfterTheBlendAtExitAndAfterTheRelease) {
  engine::TypeRegistry::Global().Use(&RegisterZoneSceneTypes);
  ASSERT_EQ(testkit::BuildSceneFromJson(R"({"nodes": [
      {"name": "Probe", "components": [{"type": "ZoneEventProbe"}]},
      {"name": "Zone", "components": [
         {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [10, 4, 10]}},
         {"type": "CameraZone", "fields": {
            "waitDuration": 1, "blendDefinition": {"style": "Linear", "duration": 0.5},
            "OnEnterStart": {"calls": [{"target": {"node": "Probe", "component": "ZoneEventProbe"}, "method": "Hit"},
                                       {"target": {"node": "Probe", "component": "ZoneEventProbe"},
                                        "method": "Missing"}]}}}]}]})"),
            "");
  CameraZone& zone = *World().FindByPath("Zone")->GetComponent<CameraZone>();
  const ZoneEventProbe& probe = *World().FindByPath("Probe")->GetComponent<ZoneEventProbe>();
  std::vector<std::string> events;
  // These listeners are added in code, beside the calls bound in the scene data. The bad binding
  // to "Missing" is only logged: the Hit before it and these listeners still run.
  zone.OnEnterStart.listeners.Subscribe([&] { events.push_back("enter start"); });
  zone.OnEnterEnd.listeners.Subscribe([&] { events.push_back("enter end"); });
  zone.OnExitStart.listeners.Subscribe([&] { events.push_back("exit start"); });
  zone.OnExitEnd.listeners.Subscribe([&] { events.push_back("exit end"); });

  MovePlayer(kInner);
  EXPECT_EQ(events, std::vector<std::string>{"enter start"});
  EXPECT_EQ(probe.hits, 1);
  EXPECT_TRUE(Log().Has("has no method 'Missing'"));
  // The blend in takes 0.5 second, so its end has been reported at 0.6.
  StepSeconds(0.6);
  EXPECT_EQ(events.back(), "enter end");

  MovePlayer(kOutside);
  EXPECT_EQ(events.back(), "exit start");
  // The wait ends at 1.0 second, which leaves the blend back 0.2 second old here. With 0.4 more it
  // is 0.6 second old, past its 0.5, and the exit end is due.
  StepSeconds(1.2);
  EXPECT_EQ(events.back(), "exit start") << "the blend back has only just begun";
  StepSeconds(0.4);
  EXPECT_EQ(events, (std::vector<std::string>{"enter start", "enter end", "exit start", "exit end"}));
}

}  // namespace
