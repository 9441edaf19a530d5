// A scene from data with colliders, a body, walkable ground, an obstacle and an agent: it loads, its fields
// land behind the components' setters, its navigation bakes (and comes from the cache the second time) and
// the agent walks around the obstacle.
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/core/World.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Ui.h"
#include "tests/engine/setup/SetupFixture.h"

namespace setuptest {
namespace {

using engine::Vec3;

// A 20 x 20 m floor (the 10 x 10 plane scaled by 2) with a wall across its middle: x in [-0.5, 0.5],
// z in [-4, 4]; a walker west of the wall.
constexpr const char* kYard = R"({"nodes": [
  {"name": "Ground", "transform": {"scale": [2, 1, 2]},
   "components": [{"type": "MeshRenderer", "fields": {"mesh": "Plane"}}, {"type": "NavSurface"}]},
  {"name": "Wall", "transform": {"position": [0, 1, 0]},
   "components": [{"type": "BoxCollider", "fields": {"size": [1, 2, 8]}}, {"type": "NavObstacle"}]},
  {"name": "Walker", "transform": {"position": [-5, 0, 0]},
   "components": [
     {"type": "NavigationAgent", "fields": {"speed": 4, "stoppingDistance": 0.1}},
     {"type": "PhysicsBody", "fields": {"isKinematic": true, "freezeRotation": {"x": true, "z": true}}},
     {"type": "CapsuleCollider", "fields": {"radius": 0.4, "height": 1.8, "center": {"y": 0.9}}}]},
  {"name": "Coin", "transform": {"position": [3, 0.5, 6]},
   "components": [{"type": "SphereCollider", "fields": {"radius": 0.25, "isTrigger": true}}]}
]})";

class SceneSetupTest : public SetupFixture {
 protected:
  // Puts the scene text into the current world's resource cache before loading it by path, so a
  // test that restarts the world can simply call this again. Pass `bake` to look at the navigation
  // result; the tests that only care about fields leave it out.
  engine::LoadResult LoadYard(engine::NavBakeResult* bake = nullptr) {
    Provide("scenes/Yard", kYard);
    return engine::LoadScene(World(), "scenes/Yard", Options(), bake);
  }
  template <class T>
  T& On(const char* path) {
    // The path must name a node that carries a T, because the caller gets a reference. EXPECT is
    // used since the ASSERT macros only compile in functions that return void.
    engine::SceneNode* node = World().FindByPath(path);
    EXPECT_NE(node, nullptr) << path;
    T* component = node->GetComponent<T>();
    EXPECT_NE(component, nullptr) << path;
    return *component;
  }
};

TEST_F(SceneSetupTest, FieldsBehindGettersAndSettersAreSetFromSceneData) {
  const engine::LoadResult result = LoadYard();
  ASSERT_TRUE(result) << result.Message();

  // Each value here differs from what a collider or body would hold if its fields were skipped or
  // mixed up, and is read back through the getter rather than from the JSON.
  EXPECT_EQ(On<engine::BoxCollider>("Wall").GetSize(), Vec3(1, 2, 8));
  EXPECT_FALSE(On<engine::BoxCollider>("Wall").IsTrigger());
  const auto& capsule = On<engine::CapsuleCollider>("Walker");
  EXPECT_FLOAT_EQ(capsule.GetRadius(), 0.4f);
  EXPECT_FLOAT_EQ(capsule.GetHeight(), 1.8f);
  EXPECT_EQ(capsule.GetCenter(), Vec3(0, 0.9f, 0)) << "members a file leaves out keep the getter's values";
  EXPECT_EQ(capsule.GetAxis(), 1);
  const auto& body = On<engine::PhysicsBody>("Walker");
  EXPECT_TRUE(body.IsKinematic());
  // The scene gives only x and z, so y has to come out false, just as the capsule's centre takes y
  // from the file and leaves x and z at 0.
  EXPECT_EQ(body.GetFreezeRotation(), glm::bvec3(true, false, true));
  EXPECT_EQ(body.GetFreezePosition(), glm::bvec3(false));
  EXPECT_TRUE(On<engine::SphereCollider>("Coin").IsTrigger());
  EXPECT_FLOAT_EQ(On<engine::NavigationAgent>("Walker").speed, 4.0f);

  // The physics world sees the loaded radius (0.25), not the default one (0.5).
  std::vector<engine::Collider*> found;
  // The coin's centre is at z = 6, so this probe is 0.3 m away. The radii add up to 0.25 + 0.1 =
  // 0.35 m, which makes it a hit, and it also shows that the query reports triggers.
  engine::Physics::OverlapSphere(Vec3(3, 0.5f, 6.3f), 0.1f, engine::kAllLayers, found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(&found[0]->GetNode(), World().FindByPath("Coin"));
  // Emptied so that the second query is judged on its own result and not on the coin found above.
  found.clear();
  // Now 0.45 m from the centre: beyond 0.35 m, but within the 0.6 m that a radius of 0.5 would
  // reach. Only this miss tells the loaded radius from the default.
  engine::Physics::OverlapSphere(Vec3(3, 0.5f, 6.45f), 0.1f, engine::kAllLayers, found);
  EXPECT_TRUE(found.empty());
}

TEST_F(SceneSetupTest, TheLoadedSceneBakesAndTheAgentWalksAroundTheObstacle) {
  engine::NavBakeResult bake;
  ASSERT_TRUE(LoadYard(&bake));
  EXPECT_TRUE(bake.built);
  EXPECT_FALSE(bake.fromCache) << "a fresh cache folder";
  // Ground is the one node with a NavSurface and Wall the one with a NavObstacle, so both counts
  // follow directly from the scene text.
  EXPECT_EQ(bake.surfaces, 1);
  EXPECT_EQ(bake.obstacles, 1) << "only marked nodes block; the walker's own capsule does not";

  auto& agent = On<engine::NavigationAgent>("Walker");
  engine::SceneNode& walker = agent.GetNode();
  ASSERT_TRUE(agent.SetDestination(Vec3(5, 0, 0)));
  bool arrived = false;
  // The limit of 1200 frames, 20 s of game time, only stops a stuck walker from looping for ever.
  // Going round an end of the wall is roughly 13 m, a little over 3 s at speed 4.
  for (int frame = 0; frame < 60 * 20 && !arrived; ++frame) {
    StepFrame();
    const Vec3 at = walker.GetPosition();
    // Checked on every frame, because a walker that cut straight through the wall would reach its
    // destination too. The bounds are the wall's own box, without the agent's radius.
    ASSERT_FALSE(std::abs(at.x) < 0.5f && std::abs(at.z) < 4.0f) << "walked through the wall at frame " << frame;
    // The tolerance is wider than the stoppingDistance of 0.1 in the scene, so the test does not
    // depend on the exact spot where the agent halts.
    arrived = DistanceXZ(at, Vec3(5, 0, 0)) <= 0.5f;
  }
  EXPECT_TRUE(arrived);
}

TEST_F(SceneSetupTest, ASecondBakeOfTheSameSceneComesFromTheCache) {
  engine::NavBakeResult first;
  ASSERT_TRUE(LoadYard(&first));
  ASSERT_TRUE(first.built);
  // Kept as a plain number because the mesh is reached through this world's navigation system, and
  // the world is about to be replaced.
  const std::uint64_t fingerprint = World().GetSystem<engine::NavigationSystem>().GetMesh()->DataFingerprint();

  // The new world has to load everything again, while `cacheDir` belongs to the fixture and keeps
  // the file that the first bake wrote.
  RestartWorld();
  engine::NavBakeResult second;
  ASSERT_TRUE(LoadYard(&second));
  EXPECT_TRUE(second.built);
  EXPECT_TRUE(second.fromCache);
  EXPECT_EQ(second.contentHash, first.contentHash);
  // Equal content hashes say that the input was the same; the fingerprint says that the mesh read
  // back from the cache holds the same data as the one that was built.
  EXPECT_EQ(World().GetSystem<engine::NavigationSystem>().GetMesh()->DataFingerprint(), fingerprint);

  // Moving the obstacle changes the input: a new build, not the old mesh.
  engine::SceneNode& wall = *World().FindByPath("Wall");
  // This edits the live scene and bakes it directly, without another load. The folder still holds
  // the first mesh, so a hash that ignored obstacle positions would wrongly find it.
  wall.SetPosition(Vec3(3, 1, 0));
  const engine::NavBakeResult moved = engine::BakeNavigation(World(), cacheDir);
  EXPECT_TRUE(moved.built);
  EXPECT_FALSE(moved.fromCache);
  EXPECT_NE(moved.contentHash, first.contentHash);
}

TEST_F(SceneSetupTest, ASceneWithoutWalkableSurfacesLoadsAndLeavesTheWorldWithoutAMesh) {
  // Rock blocks but nothing is walkable. The obstacle is still counted, yet there is no mesh to
  // build, and that is a valid scene: it loads without so much as a warning.
  Provide("scenes/Bare", R"({"nodes": [{"name": "Rock", "components": [{"type": "NavObstacle"},
    {"type": "SphereCollider"}]}]})");
  engine::NavBakeResult bake;
  ASSERT_TRUE(engine::LoadScene(World(), "scenes/Bare", Options(), &bake));
  EXPECT_FALSE(bake.built);
  EXPECT_EQ(bake.obstacles, 1);
  EXPECT_EQ(World().GetSystem<engine::NavigationSystem>().GetMesh(), nullptr);
  EXPECT_EQ(Log().Count(engine::LogLevel::Warning), 0);
}

TEST_F(SceneSetupTest, AnAssetThatFailsItsOwnCheckFailsTheSceneWithItsPlaceInTheAssetsFile) {
  // The transition leads to "Run", but the layer only has the states "Idle" and "Walk". Counting
  // from 0, the faulty value sits in layer 0, state 1, transition 0, which is the pointer expected
  // below.
  Provide("anim/Worker", R"({"type": "AnimationControllerAsset", "fields": {
    "parameters": [{"name": "Walk", "type": "trigger"}],
    "layers": [{"name": "Base", "states": [{"name": "Idle"},
      {"name": "Walk", "transitions": [{"to": "Run", "exitTime": 1}]}]}]}})");
  Provide("scenes/Crew", R"({"nodes": [{"name": "Worker",
    "components": [{"type": "AnimationController", "fields": {"controller": "anim/Worker"}}]}]})");
  const engine::LoadResult result = engine::LoadScene(World(), "scenes/Crew", Options());
  ASSERT_FALSE(result);
  bool assetError = false;
  bool sceneError = false;
  // Errors are sorted by the file they name, so their order does not matter. The flags are
  // assigned rather than accumulated: if a file had several errors, the last one would decide.
  for (const engine::DataError& e : result.Errors()) {
    if (e.file.find("anim/Worker") != std::string::npos) {
      assetError =
          e.pointer == "/fields/layers/0/states/1/transitions/0/to" && e.message.find("state") != std::string::npos;
    }
    if (e.file.find("scenes/Crew") != std::string::npos) {
      sceneError = e.pointer == "/nodes/0/components/0/fields/controller";
    }
  }
  EXPECT_TRUE(assetError) << result.Message();
  EXPECT_TRUE(sceneError) << "the scene's reference to it is the scene's error\n" << result.Message();
  EXPECT_EQ(World().GetRootCount(), 0u) << "nothing of a failed scene runs";
}

TEST_F(SceneSetupTest, EveryModulesClassesAreKnownAfterTheOneRegistration) {
  const engine::TypeRegistry& types = engine::TypeRegistry::Global();
  // The fixture's constructor has already run RegisterEngineTypes on the global registry, so the
  // test registers nothing here. The names are spread over the modules so that one left out of the
  // registration shows up.
  for (const char* name : {"BoxCollider", "SphereCollider", "CapsuleCollider", "PhysicsBody", "NavigationAgent",
                           "PathCurve", "NavSurface", "NavObstacle", "AnimationController", "VirtualCamera",
                           "Canvas", "VirtualJoystick", "AudioSource", "MeshRenderer", "Material"}) {
    EXPECT_NE(types.FindClass(name), nullptr) << name;
  }
  // A separate registry is needed to control the order, since the global one already holds
  // everything.
  engine::TypeRegistry fresh;
  fresh.Use(&engine::RegisterUiTypes);
  fresh.Use(&engine::RegisterEngineTypes);  // after a module's own: nothing registers twice (that would assert)
  EXPECT_NE(fresh.FindClass("Canvas"), nullptr);
  EXPECT_TRUE(fresh.FindClass("BoxCollider")->IsA(*fresh.FindClass("Collider")));
}

}  // namespace
}  // namespace setuptest
