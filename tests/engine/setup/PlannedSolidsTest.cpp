// Solids a scene brings later: a hall that is not built when the scene loads. Its walls are baked in as a
// footprint that stays open until a copy of the hall stands, closes while its walls take part in physics and
// opens again when they leave; walkers go round it from then on.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Instantiate.h"
#include "engine/setup/NavFootprints.h"
#include "tests/engine/setup/SetupFixture.h"

namespace setuptest {
namespace {

using engine::Vec3;

// The hall's wall stands 1 m east of its root, turned a quarter round, so that the planned shape shows both
// the site's placement and the template's own. A trigger pad, a moving cart and a wall switched off in the
// template complete it: the first two are never planned, the last one is.
constexpr const char* kHall = R"({"name": "Hall", "children": [
  {"name": "Wall", "transform": {"position": [1, 1, 0], "rotation": [0, 90, 0]},
   "components": [{"type": "BoxCollider", "fields": {"size": [8, 2, 1]}}]},
  {"name": "Pad", "transform": {"position": [-3, 0, 0]},
   "components": [{"type": "BoxCollider", "fields": {"size": [2, 1, 2], "isTrigger": true}}]},
  {"name": "Cart", "transform": {"position": [-3, 0, 3]},
   "components": [{"type": "PhysicsBody", "fields": {"isKinematic": true}}, {"type": "SphereCollider"}]},
  {"name": "Annex", "active": false, "transform": {"position": [-1, 1, -6]},
   "components": [{"type": "BoxCollider", "fields": {"size": [1, 2, 1]}}]}
]})";

// A 30 x 30 m floor and the site the hall will stand on, 1 m west of the middle.
constexpr const char* kField = R"({"nodes": [
  {"name": "Ground", "transform": {"scale": [3, 1, 3]},
   "components": [{"type": "MeshRenderer", "fields": {"mesh": "Plane"}}, {"type": "NavSurface"}]},
  {"name": "Site", "transform": {"position": [-1, 0, 0]}},
  {"name": "Walker", "transform": {"position": [-6, 0, 0]}, "components": [{"type": "NavigationAgent"}]}
]})";

class PlannedSolidsTest : public SetupFixture {
 protected:
  void Load() {
    Provide("templates/Hall", kHall);
    Provide("scenes/Field", kField);
    engine::SceneSetupOptions options = Options();
    options.plannedSolids = [](engine::World& world, std::vector<engine::WorldShape>& out) {
      const engine::Ref<engine::Template> hall = engine::Resources::Load<engine::Template>("templates/Hall");
      engine::AddPlannedSolids(hall->GetRoot(), world.FindByPath("Site")->GetLocalToWorld(), out);
    };
    const engine::LoadResult result = engine::LoadScene(World(), "scenes/Field", options, &bake);
    ASSERT_TRUE(result) << result.Message();
    mesh = World().GetSystem<engine::NavigationSystem>().GetMesh();
    ASSERT_NE(mesh, nullptr);
  }
  engine::SceneNode& Raise() {
    return engine::Instantiate(*engine::Resources::Load<engine::Template>("templates/Hall"),
                               World().FindByPath("Site"));
  }
  // The way from the walker's side to the far side is straight while the wall's ground is open.
  bool WayIsStraight() const {
    const engine::NavPath path = mesh->FindPath(Vec3(-6, 0, 0), Vec3(6, 0, 0));
    return path.status == engine::NavPathStatus::Complete && path.corners.size() == 2;
  }

  engine::NavBakeResult bake;
  engine::NavMesh* mesh = nullptr;
};

TEST_F(PlannedSolidsTest, ATemplatesSolidsArePlannedWhereACopyWillStand) {
  Provide("templates/Hall", kHall);
  const engine::Ref<engine::Template> hall = engine::Resources::Load<engine::Template>("templates/Hall");
  ASSERT_TRUE(hall);
  std::vector<engine::WorldShape> planned;
  const engine::Mat4 site = glm::translate(engine::Mat4(1.0f), Vec3(-1, 0, 0));
  EXPECT_EQ(engine::AddPlannedSolids(hall->GetRoot(), site, planned), 2u) << "the wall and the switched-off annex";
  ASSERT_EQ(planned.size(), 2u);
  const engine::Aabb wall = engine::BoundsOf(planned[0]);
  EXPECT_NEAR(wall.min.x, -0.5f, 1e-4f);
  EXPECT_NEAR(wall.max.x, 0.5f, 1e-4f);
  EXPECT_NEAR(wall.min.z, -4.0f, 1e-4f);
  EXPECT_NEAR(wall.max.z, 4.0f, 1e-4f);
  EXPECT_NEAR(wall.max.y, 2.0f, 1e-4f);
  EXPECT_NEAR(engine::BoundsOf(planned[1]).min.z, -6.5f, 1e-4f);
}

TEST_F(PlannedSolidsTest, TheWallsGroundClosesWhileTheWallStandsAndOpensWhenItGoes) {
  Load();
  EXPECT_EQ(bake.footprints, 2);
  EXPECT_TRUE(WayIsStraight()) << "nothing stands there yet";

  engine::SceneNode& hall = Raise();
  EXPECT_TRUE(mesh->IsFootprintBlocked(0)) << "closed as soon as the wall joins physics";
  EXPECT_FALSE(mesh->IsFootprintBlocked(1)) << "the annex is still switched off";
  EXPECT_FALSE(WayIsStraight());

  engine::SceneNode& wall = *hall.FindChild("Wall");
  struct Step {
    const char* what;
    void (*apply)(engine::SceneNode&);
    bool closed;
  };
  const Step steps[] = {
      {"wall deactivated", [](engine::SceneNode& n) { n.SetActive(false); }, false},
      {"wall active again", [](engine::SceneNode& n) { n.SetActive(true); }, true},
      {"collider disabled", [](engine::SceneNode& n) { n.GetComponent<engine::BoxCollider>()->SetEnabled(false); },
       false},
      {"collider enabled", [](engine::SceneNode& n) { n.GetComponent<engine::BoxCollider>()->SetEnabled(true); },
       true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.apply(wall);
    EXPECT_EQ(mesh->IsFootprintBlocked(0), step.closed);
    EXPECT_EQ(WayIsStraight(), !step.closed);
  }

  World().Destroy(hall);
  StepFrame();
  EXPECT_FALSE(mesh->IsFootprintBlocked(0)) << "a hall that goes opens its ground";
  EXPECT_TRUE(WayIsStraight());
}

TEST_F(PlannedSolidsTest, ASolidOfAnotherShapeOrPlaceDoesNotCloseTheFootprint) {
  Load();
  struct Case {
    const char* what;
    Vec3 position;
    Vec3 size;
  };
  for (const Case c : {Case{"same place, smaller", Vec3(0, 1, 0), Vec3(1, 2, 7.8f)},
                       Case{"same shape, a metre off", Vec3(1, 1, 0), Vec3(1, 2, 8)}}) {
    SCOPED_TRACE(c.what);
    engine::SceneNode& other = World().CreateNode("Other");
    other.SetPosition(c.position);
    other.AddComponent<engine::BoxCollider>().SetSize(c.size);
    EXPECT_FALSE(mesh->IsFootprintBlocked(0));
    World().Destroy(other);
    StepFrame();
  }
}

TEST_F(PlannedSolidsTest, AWalkerHeadingThroughTheSiteGoesRoundTheHallOnceItStands) {
  Load();
  auto& agent = *World().FindByPath("Walker")->GetComponent<engine::NavigationAgent>();
  ASSERT_TRUE(agent.SetDestination(Vec3(6, 0, 0)));
  StepFrames(10);
  ASSERT_LT(agent.GetNode().GetPosition().x, -4.0f) << "still short of the site";
  Raise();
  bool arrived = false;
  for (int frame = 0; frame < 60 * 20 && !arrived; ++frame) {
    StepFrame();
    const Vec3 at = agent.GetNode().GetPosition();
    ASSERT_FALSE(std::abs(at.x) < 0.5f && std::abs(at.z) < 4.0f) << "walked through the wall at frame " << frame;
    arrived = DistanceXZ(at, Vec3(6, 0, 0)) <= 0.5f;
  }
  EXPECT_TRUE(arrived);
}

}  // namespace
}  // namespace setuptest
