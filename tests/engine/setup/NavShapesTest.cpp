// Which shapes the navigation marks take from their nodes, and where the bake keeps its cache.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/nav/Navigation.h"
#include "tests/engine/setup/SetupFixture.h"

namespace setuptest {
namespace {

using engine::Vec3;

class NavShapesTest : public SetupFixture {
 protected:
  // Wraps the given node text in a scene, loads it into the test world and returns the mesh the
  // navigation system then holds. Several nodes may be passed, separated by commas. The bake
  // result is copied out only when the caller gives a place for it.
  engine::NavMesh* BakeScene(const std::string& nodes, engine::NavBakeResult* out = nullptr) {
    Provide("scenes/Shapes", "{\"nodes\": [" + nodes + "]}");
    engine::NavBakeResult bake;
    const engine::LoadResult result = engine::LoadScene(World(), "scenes/Shapes", NoCache(), &bake);
    // An EXPECT, because the ASSERT macros return without a value and cannot be used in a function
    // that returns one.
    EXPECT_TRUE(result) << result.Message();
    if (out != nullptr) *out = bake;
    return World().GetSystem<engine::NavigationSystem>().GetMesh();
  }
  // Keeps the default options apart from the cache folder, which is cleared.
  engine::SceneSetupOptions NoCache() const {
    engine::SceneSetupOptions options;
    options.navCacheDir.clear();
    return options;
  }
};

// One surface with a point that must be walkable and one that must not, both in world space.
struct SurfaceCase {
  const char* what;
  const char* node;
  Vec3 onTop;  // a point of the walkable top, found within 0.3 m
  Vec3 off;    // a point beside the shape, more than 2 m from any walkable area
};

TEST_F(NavShapesTest, AWalkableSurfaceTakesItsShapeFromItsNodesRendererOrCollider) {
  // The points follow from mesh size times scale. The plane is 10 * 0.8 = 8 m wide and ends at 4,
  // so x = 7 is 3 m outside. The turned box has its 12 m along z, so z = 4 is on it and x = 4 is
  // not. The cylinder's off point lies about 7.8 m from the centre: 2.8 m beyond the round rim of
  // 5, but only 0.7 m from the corner a square top would have.
  const SurfaceCase cases[] = {
      {"a plane renderer, scaled", R"({"name": "G", "transform": {"scale": [0.8, 1, 0.8]},
         "components": [{"type": "MeshRenderer", "fields": {"mesh": "Plane"}}, {"type": "NavSurface"}]})",
       Vec3(3, 0, 3), Vec3(7, 0, 0)},
      {"a box renderer gives its top", R"({"name": "G", "transform": {"position": [0, 1, 0], "scale": [8, 2, 8]},
         "components": [{"type": "MeshRenderer", "fields": {"mesh": "Box"}}, {"type": "NavSurface"}]})",
       Vec3(3, 2, -3), Vec3(7, 2, 0)},
      {"a turned box renderer turns with its node", R"({"name": "G", "transform": {"rotation": [0, 90, 0],
         "scale": [12, 1, 2]},
         "components": [{"type": "MeshRenderer", "fields": {"mesh": "Box"}}, {"type": "NavSurface"}]})",
       Vec3(0, 0.5f, 4), Vec3(4, 0.5f, 0)},
      {"a cylinder renderer gives its top disc", R"({"name": "G", "transform": {"scale": [10, 0.5, 10]},
         "components": [{"type": "MeshRenderer", "fields": {"mesh": "Cylinder"}}, {"type": "NavSurface"}]})",
       Vec3(0, 0.5f, 3.5f), Vec3(5.5f, 0.5f, 5.5f)},
      {"a disc radius wins over a drawn mesh the bake cannot know", R"({"name": "G",
         "transform": {"position": [0, 0.2, 0]},
         "components": [{"type": "MeshRenderer", "fields": {"mesh": "Custom", "meshName": "Island:radius=9",
                         "customBounds": {"center": [0, 0, 0], "extents": [12, 1, 12]}}},
                        {"type": "NavSurface", "fields": {"discRadius": 5}}]})",
       Vec3(0, 0.2f, -3.5f), Vec3(0, 0.2f, 9.5f)},
      {"a box collider without a renderer", R"({"name": "G", "transform": {"position": [10, 0, 0]},
         "components": [{"type": "BoxCollider", "fields": {"size": [8, 1, 8], "center": [0, -0.5, 0]}},
                        {"type": "NavSurface"}]})",
       Vec3(12, 0, 2), Vec3(10, 0, 7)},
      {"tiles below a mark with includeChildren", R"({"name": "Island",
         "components": [{"type": "NavSurface", "fields": {"includeChildren": true}}],
         "children": [
           {"name": "A", "transform": {"position": [-3, 0, 0], "scale": [0.6, 1, 0.6]},
            "components": [{"type": "MeshRenderer", "fields": {"mesh": "Plane"}}]},
           {"name": "B", "transform": {"position": [3, 0, 0], "scale": [0.6, 1, 0.6]},
            "components": [{"type": "MeshRenderer", "fields": {"mesh": "Plane"}}]},
           {"name": "Hidden", "active": false, "transform": {"position": [0, 0, 8], "scale": [0.6, 1, 0.6]},
            "components": [{"type": "MeshRenderer", "fields": {"mesh": "Plane"}}]}]})",
       Vec3(5, 0, 2), Vec3(0, 0, 8)},
  };
  // For the disc, z = 9.5 is 4.5 m past the radius of 5. It would lie inside the custom bounds of
  // 12 and within 2 m of the 9 in the mesh name, so neither may decide the shape. In the last case
  // the off point is the middle of the hidden tile, which would be walkable if inactive children
  // counted.
  for (const SurfaceCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an empty world; surfaces left from the case before could make its off
    // point walkable.
    RestartWorld();
    engine::NavMesh* mesh = BakeScene(c.node);
    ASSERT_NE(mesh, nullptr);
    const auto top = mesh->SamplePosition(c.onTop, 0.3f);
    ASSERT_TRUE(top.has_value());
    // The baked height may differ a little from the true top, so this allows 0.25 m, just under
    // the search distance above.
    EXPECT_NEAR(top->y, c.onTop.y, 0.25f);
    EXPECT_FALSE(mesh->SamplePosition(c.off, 2.0f).has_value());
  }
}

TEST_F(NavShapesTest, AnObstacleTakesItsShapeFromItsNodesColliderOrRendererAndBlocksTheWay) {
  // The plane is 10 * 2 = 20 m wide and reaches 10 m each way, so both rays below stay well inside
  // it.
  const char* kFloor = R"({"name": "Floor", "transform": {"scale": [2, 1, 2]},
    "components": [{"type": "MeshRenderer", "fields": {"mesh": "Plane"}}, {"type": "NavSurface"}]})";
  // The obstacles all stand at the origin and reach at most 1.5 m from it to the side, half the
  // height of the lying capsule. The ray along z = 0 therefore meets each of them, and the one
  // along z = 4 passes clear.
  const struct {
    const char* what;
    const char* node;
  } cases[] = {
      {"a solid box collider", R"({"name": "O", "transform": {"position": [0, 1, 0]},
         "components": [{"type": "BoxCollider", "fields": {"size": [1, 2, 1]}}, {"type": "NavObstacle"}]})"},
      {"a sphere collider", R"({"name": "O", "transform": {"position": [0, 0.5, 0]},
         "components": [{"type": "SphereCollider", "fields": {"radius": 0.6}}, {"type": "NavObstacle"}]})"},
      {"an upright capsule collider", R"({"name": "O", "components": [
         {"type": "CapsuleCollider", "fields": {"radius": 0.5, "height": 2, "center": [0, 1, 0]}},
         {"type": "NavObstacle"}]})"},
      {"a lying capsule collider", R"({"name": "O", "transform": {"position": [0, 0.5, 0]}, "components": [
         {"type": "CapsuleCollider", "fields": {"radius": 0.5, "height": 3, "axis": 2}}, {"type": "NavObstacle"}]})"},
      {"a cylinder renderer", R"({"name": "O", "transform": {"position": [0, 1, 0]},
         "components": [{"type": "MeshRenderer", "fields": {"mesh": "Cylinder"}}, {"type": "NavObstacle"}]})"},
      {"a box renderer on a child", R"({"name": "O",
         "components": [{"type": "NavObstacle", "fields": {"includeChildren": true}}],
         "children": [{"name": "Hut", "transform": {"position": [0, 1, 0], "scale": [1.5, 2, 1.5]},
                       "components": [{"type": "MeshRenderer", "fields": {"mesh": "Box"}}]}]})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RestartWorld();
    engine::NavBakeResult bake;
    // The floor comes first and the obstacle follows as a second entry of the same node list.
    engine::NavMesh* mesh = BakeScene(std::string(kFloor) + ", " + c.node, &bake);
    ASSERT_NE(mesh, nullptr);
    // The mark counts once, also when its shape comes from a child.
    EXPECT_EQ(bake.obstacles, 1);
    const auto hit = mesh->Raycast(Vec3(-5, 0, 0), Vec3(5, 0, 0));
    ASSERT_TRUE(hit.has_value()) << "the straight way across is cut";
    // The ray starts at x = -5, so it must stop on the near side of the origin, yet not far ahead
    // of the shape. The 2 m limit leaves room for a margin around the obstacle: the box collider's
    // near face, for instance, is at -0.5.
    EXPECT_LT(hit->x, 0.0f);
    EXPECT_GT(hit->x, -2.0f);
    EXPECT_FALSE(mesh->Raycast(Vec3(-5, 0, 4), Vec3(5, 0, 4)).has_value()) << "beside it the way is clear";
  }
}

TEST_F(NavShapesTest, AMarkWithNothingToTakeAShapeFromIsReportedAndLeftOut) {
  engine::NavBakeResult bake;
  // Marker is enabled and active but has neither collider nor renderer, so it is the one to be
  // reported. Off and Asleep do have colliders and would raise the obstacle count if their marks
  // were read.
  BakeScene(R"({"name": "Ground", "transform": {"scale": [2, 1, 2]},
      "components": [{"type": "MeshRenderer", "fields": {"mesh": "Plane"}}, {"type": "NavSurface"}]},
    {"name": "Marker", "components": [{"type": "NavObstacle"}]},
    {"name": "Off", "components": [{"type": "NavObstacle", "enabled": false}, {"type": "SphereCollider"}]},
    {"name": "Asleep", "active": false, "components": [{"type": "NavObstacle"}, {"type": "SphereCollider"}]})",
            &bake);
  EXPECT_TRUE(bake.built);
  EXPECT_EQ(bake.obstacles, 0) << "disabled marks and marks on inactive nodes do not count";
  // Exactly one message, so the two marks that are switched off are passed over silently.
  EXPECT_EQ(Log().Count("has no shape"), 1);
  EXPECT_TRUE(Log().Has("Marker"));
}

// An absolute cache path wins, even without a home folder. A relative one is ignored, as the XDG
// base directory rules ask, and the folder then falls back to .cache under home. With neither to
// go by there is no folder at all.
TEST_F(NavShapesTest, TheCacheFolderFollowsTheXdgCacheRules) {
  const struct {
    const char* xdg;
    const char* home;
    const char* expected;  // null: no folder
  } cases[] = {
      {"/var/cache/me", "/home/me", "/var/cache/me/isles/navmesh"},
      {"", "/home/me", "/home/me/.cache/isles/navmesh"},
      {"relative/cache", "/home/me", "/home/me/.cache/isles/navmesh"},
      {"/var/cache/me", "", "/var/cache/me/isles/navmesh"},
      {"", "", nullptr},
  };
  for (const auto& c : cases) {
    const auto dir = engine::NavCacheDirFor(c.xdg, c.home);
    // The case without a folder is checked apart, since there is no path to compare and a null
    // expected text cannot be compared with a string.
    if (c.expected == nullptr) {
      EXPECT_FALSE(dir.has_value()) << c.xdg << " | " << c.home;
    } else {
      ASSERT_TRUE(dir.has_value()) << c.xdg << " | " << c.home;
      EXPECT_EQ(dir->string(), c.expected);
    }
  }
}

}  // namespace
}  // namespace setuptest
