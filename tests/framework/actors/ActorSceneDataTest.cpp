// The actor classes as scene data names them: a shop with a crew, its waiting line, an employee placed in
// the scene, a demand and a supply with their walk spots, and a customer spawner.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "framework/actors/ActorLifeCycleBase.h"
#include "framework/actors/ActorRequesterBase.h"
#include "framework/actors/DemanderActorBase.h"
#include "tests/framework/actors/ActorTestScene.h"
#include "tests/kit/SceneJson.h"

namespace actortest {
namespace {

// References are written as full paths from the root, and several name nodes that come further
// down, such as the crew's line and its hand, so they can only be resolved once those nodes exist.
// Field keys must match the registered names letter for letter, including "capactiy". The wait
// time and the limit are repeated in the test's expectations, so change both together.
constexpr const char* kScene = R"({"nodes": [
  {"name": "Mill", "components": [{"type": "ShopBase"}], "children": [
    {"name": "Crew", "components": [{"type": "ActorManager", "fields": {
        "actorWaitQueue": "Mill/Crew/Line", "productDefinitions": ["Log"],
        "employeeActorPrefab": "templates/actors/Employee", "actors": ["Mill/Crew/Line/Hand"]}}],
     "children": [{"name": "Line", "transform": {"position": [-4, 0, -4]}, "children": [
       {"template": "templates/actors/Employee", "name": "Hand",
        "components": [{"type": "DemanderActor"}]}]}]},
    {"name": "Logs", "transform": {"position": [6, 0, 0]}, "components": [
       {"type": "ActorSupplyJob", "fields": {"walkTransform": "Mill/Logs/Spot"}},
       {"type": "ProductAllocater", "fields": {"definitions": ["Log"]}}],
     "children": [{"name": "Spot", "transform": {"position": [0, 0, -1]}}]},
    {"name": "Saw", "transform": {"position": [-6, 0, 4]}, "components": [
       {"type": "SimpleProductContainerSequencer", "fields": {"capactiy": 4}},
       {"type": "ProductContainer"},
       {"type": "ActorDemandJob", "fields": {"walkTransform": "Mill/Saw/Spot"}},
       {"type": "ProductAllocater", "fields": {"definitions": ["Log"]}}],
     "children": [{"name": "Spot", "transform": {"position": [0, 0, -1]}}]},
    {"name": "Door", "components": [{"type": "ActorRequester", "fields": {
        "actorPrefab": "templates/actors/Employee", "spawnTransform": "Mill/Door/Street",
        "waitTime": 2.5, "actorLimit": 3}}],
     "children": [{"name": "Street"}, {"name": "Visitors", "components": [{"type": "ActorLifeCycle"}]}]}]}]})";

// The base constructor has already registered the game types that the scene names and built the
// mesh that the employee walks on.
class ActorSceneDataTest : public ActorScene {};

TEST_F(ActorSceneDataTest, ASceneWiresTheCrewItsJobsAndTheSpawnerAndTheEmployeeDelivers) {
  // The builder returns its error text, empty on success. Stopping here matters because the
  // lookups below dereference what they find.
  ASSERT_EQ(testkit::BuildSceneFromJson(kScene), "");
  SceneNode& mill = *World().FindByPath("Mill");
  auto& crew = *mill.FindChild("Crew")->GetComponent<isles::ActorManager>();
  auto& door = *mill.FindChild("Door")->GetComponent<isles::ActorRequester>();
  SceneNode& saw = *mill.FindChild("Saw");
  ASSERT_EQ(crew.actors.size(), 1u);
  isles::ActorBase& hand = *crew.actors[0];
  EXPECT_NE(hand.GetNode().GetComponent<isles::DemanderActorBase>(), nullptr);
  // The scene data adds only the DemanderActor, so the agent, the animator and the container have
  // to come from the employee template.
  EXPECT_TRUE(hand.agent && hand.animator && hand.container);
  EXPECT_TRUE(crew.employeeActorPrefab);
  EXPECT_EQ(door.actorLimit, 3);
  EXPECT_FLOAT_EQ(door.waitTime, 2.5f);
  // The visitors' cycle has listed itself while the scene was built, before any frame.
  ASSERT_EQ(door.actorLifeCycles.size(), 1u);

  // The supply job of the logs must be in the crew's pool before the request, or there would be
  // nothing to match the saw's demand with.
  StepFrame();
  ASSERT_EQ(crew.supplyJobsPool.size(), 1u);
  crew.Request(&saw);

  // The hand walks from the line at (-4, 0, -4) to the logs' spot at (6, 0, -1) and on to the
  // saw's at (-6, 0, 3), about 23 m in straight lines. The 30 s are an upper bound; stepping ends
  // with the first delivered log.
  EXPECT_TRUE(StepUntil([&] { return Count(ContainerOf(saw), "Log") >= 1; }, 30.0));
}

}  // namespace
}  // namespace actortest
