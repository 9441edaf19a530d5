// The solids the map's sites will raise are gathered for the navigation bake where each building will stand:
// through the root shop's template, its sites' buildings and the sites inside those, and sites already in the
// scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/data/ResourceCache.h"
#include "engine/data/Resources.h"
#include "engine/physics/ShapeGeometry.h"
#include "engine/reflect/Template.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/construction/BuildingFootprints.h"
#include "framework/construction/Constructor.h"
#include "framework/construction/Floors.h"
#include "framework/construction/ShopBase.h"
#include "game/GameTypes.h"
#include "tests/kit/WorldFixture.h"

namespace {

using engine::Vec3;

// The root shop has a fence of its own and a site 10 m east, turned half round, that raises a house; the
// house's porch is a site of its own that raises a shed. A trigger pad is never a solid.
constexpr const char* kShop = R"({"name": "Shop", "components": [{"type": "Shop"}], "children": [
  {"name": "Fence", "transform": {"position": [0, 1, 5]}, "components": [{"type": "BoxCollider"}]},
  {"name": "Site", "active": false, "transform": {"position": [10, 0, 0], "rotation": [0, 180, 0]},
   "components": [{"type": "Constructor", "fields": {"constructionPrefab": "templates/House"}}]}
]})";
// Walls and porch lie off the house's origin along z, so ignoring the site's half turn would leave
// the walls at z = -1 instead of 1.
constexpr const char* kHouse = R"({"name": "House", "components": [{"type": "Building"}], "children": [
  {"name": "Walls", "transform": {"position": [0, 1, -1]}, "components": [{"type": "BoxCollider"}]},
  {"name": "Pad", "transform": {"position": [0, 0, 2]},
   "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}}]},
  {"name": "Porch", "transform": {"position": [0, 0, 3]},
   "components": [{"type": "Constructor", "fields": {"constructionPrefab": "templates/Shed"}}]}
]})";
// Raised twice in the first test, by the house's porch and by the lone site. The box's centre is
// 0.5 above the shed's origin, which shows up in the expected heights.
constexpr const char* kShed = R"({"name": "Shed", "components": [{"type": "Building"}], "children": [
  {"name": "Box", "transform": {"position": [0, 0.5, 0]}, "components": [{"type": "BoxCollider"}]}
]})";

class BuildingFootprintsTest : public testkit::WorldFixture {
 protected:
  // The texts are stored under the same paths that the constructionPrefab fields name, so one
  // template can lead to the next without content files.
  BuildingFootprintsTest() {
    engine::TypeRegistry::Global().Use(&isles::RegisterGameTypes);
    auto& cache = World().GetSystem<engine::ResourceCache>();
    cache.ProvideText("templates/Shop", kShop);
    cache.ProvideText("templates/House", kHouse);
    cache.ProvideText("templates/Shed", kShed);
  }
  // Uses EXPECT because ASSERT cannot be used in a function that returns a value; a failed load is
  // reported and the null is still returned.
  static engine::Template* Load(const char* path) {
    engine::Template* t = engine::Resources::Load<engine::Template>(path).Get();
    EXPECT_NE(t, nullptr) << path;
    return t;
  }
  // The middle of the bounds does not depend on the collider's size, so the expectations need only
  // positions.
  static Vec3 CentreOf(const engine::WorldShape& shape) {
    const engine::Aabb b = engine::BoundsOf(shape);
    return (b.min + b.max) * 0.5f;
  }
};

TEST_F(BuildingFootprintsTest, EveryBuildingTheSitesCanRaiseIsPlannedWhereItWillStand) {
  auto& floors = CreateNode("Floors").AddComponent<isles::Floors>();
  // The shop is handed over as a template and no copy of it is made here, so its fence and house
  // have to be found by reading templates.
  floors.shops.emplace_back(Load("templates/Shop"));
  engine::SceneNode& lone = CreateNode("Lone");
  lone.SetPosition(Vec3(0, 0, -10));
  lone.AddComponent<isles::Constructor>().constructionPrefab = Load("templates/Shed");

  std::vector<engine::WorldShape> planned;
  isles::GatherPlannedBuildingSolids(World(), planned);
  // Must be an ASSERT: the loop below indexes expected by i, and a fifth solid would read past its
  // end. The house's trigger pad would be that fifth one.
  ASSERT_EQ(planned.size(), 4u) << "fence, house walls, the porch's shed, the lone site's shed";
  struct Expected {
    const char* what;
    Vec3 centre;
  };
  // A half turn about y negates x and z. From the site at (10, 0, 0) the walls at (0, 1, -1) land
  // at (10, 1, 1), and the porch at (0, 0, 3) lands at (10, 0, -3) with its shed's box 0.5 higher.
  // The lone site is not turned, so its box is simply 0.5 above it.
  const Expected expected[] = {
      {"the shop's own fence", Vec3(0, 1, 5)},
      {"the house's walls, turned with their site", Vec3(10, 1, 1)},
      {"the shed on the house's porch", Vec3(10, 0.5f, -3)},
      {"the shed of the site in the scene", Vec3(0, 0.5f, -10)},
  };
  // Solids are compared by index, so the order of gathering is checked too: the shop's own, then
  // its site's, then those of sites in the scene.
  for (std::size_t i = 0; i < planned.size(); ++i) {
    SCOPED_TRACE(expected[i].what);
    const Vec3 c = CentreOf(planned[i]);
    EXPECT_NEAR(c.x, expected[i].centre.x, 1e-4f);
    EXPECT_NEAR(c.y, expected[i].centre.y, 1e-4f);
    EXPECT_NEAR(c.z, expected[i].centre.z, 1e-4f);
  }
}

TEST_F(BuildingFootprintsTest, ABuildingThatRaisesItselfStopsWithAWarning) {
  // Top raises the tower's own template, so each tower holds another one 1 m higher and the
  // nesting has no end of its own.
  World().GetSystem<engine::ResourceCache>().ProvideText("templates/Tower", R"({"name": "Tower",
    "components": [{"type": "Building"}], "children": [
      {"name": "Stone", "components": [{"type": "BoxCollider"}]},
      {"name": "Top", "transform": {"position": [0, 1, 0]},
       "components": [{"type": "Constructor", "fields": {"constructionPrefab": "templates/Tower"}}]}]})");
  CreateNode("Site").AddComponent<isles::Constructor>().constructionPrefab = Load("templates/Tower");
  std::vector<engine::WorldShape> planned;
  isles::GatherPlannedBuildingSolids(World(), planned);
  // Each level adds one Stone, so the count tells how many levels were followed. The exact limit
  // is left open: anything from 1 to 20 passes.
  EXPECT_FALSE(planned.empty());
  EXPECT_LE(planned.size(), 20u);
  EXPECT_TRUE(Log().Has("nest deeper"));
}

}  // namespace
