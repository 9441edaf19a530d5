/*
 * Bakes small scenes in memory and checks what the mesh answers: paths and their status,
 * nearest-point sampling, raycasts, and which surfaces count as walkable. Most tests go through
 * Bake, which records a failure when the build gives null but still returns, so each of them
 * asserts the pointer before using it. Tests that expect no mesh call NavMeshBuilder::Build
 * directly with a log capture in place. Many expected numbers come from the scene's size less an
 * agent radius of 0.5 m.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/nav/NavMeshBuilder.h"
#include "tests/engine/nav/NavTestScenes.h"
#include "tests/kit/LogCapture.h"

namespace {

using engine::NavPathStatus;
using engine::Vec3;
using navtest::Bake;

// Uses the half extents of the box in WallScene and ignores height. The bounds themselves count as
// outside.
bool InsideWall(const Vec3& p) { return std::abs(p.x) < 0.5f && std::abs(p.z) < 4.0f; }

TEST(NavMeshTest, APathAroundAnObstacleKeepsTheAgentRadiusFromIt) {
  auto mesh = Bake(navtest::WallScene());
  ASSERT_NE(mesh, nullptr);
  const engine::NavPath path = mesh->FindPath(Vec3(-5, 0, 0), Vec3(5, 0, 0));
  ASSERT_EQ(path.status, NavPathStatus::Complete);
  // Three corners mean at least one turn between start and end.
  ASSERT_GE(path.corners.size(), 3u) << "a straight line would cross the wall";
  EXPECT_NEAR(path.corners.front().x, -5.0f, 0.01f);
  EXPECT_NEAR(path.corners.back().x, 5.0f, 0.01f);
  for (const Vec3& corner : path.corners) {
    // Turning points sit off the wall's corners by about the agent radius (0.5), never on the wall itself.
    const float clearX = std::abs(corner.x) - 0.5f;
    const float clearZ = std::abs(corner.z) - 4.0f;
    // A point is clear of the box if it is clear on either axis, hence the larger value. The start
    // (-5, 0, 0) gives 4.5 and -4, so 4.5; a turn at (-1, 0, 4.5) gives 0.5 and 0.5. The limit of
    // 0.3 leaves room for a baked outline that is not exact.
    EXPECT_GT(std::max(clearX, clearZ), 0.3f) << corner.x << ", " << corner.z;
  }
  for (std::size_t i = 1; i < path.corners.size(); ++i) {
    // Corners alone could all be clear while the line between them crosses the wall: straight from
    // x = -5 to x = 5 the midpoint is the origin, inside it.
    const Vec3 mid = (path.corners[i - 1] + path.corners[i]) * 0.5f;
    EXPECT_FALSE(InsideWall(mid));
  }
  // With radius 0.5 the slanted legs are sqrt(4^2 + 4.5^2), about 6.02 m each, and the stretch
  // past the wall's end is 1 m on each side of the middle, about 14.04 m in all.
  EXPECT_NEAR(engine::PolylineLength(path.corners), navtest::AroundWallLength(0.5f), 0.5f);
}

TEST(NavMeshTest, ACylinderObstacleCutsAHoleThePathGoesAround) {
  engine::NavBuildInput input = navtest::OpenFloor();
  input.obstacleCylinders.push_back({Vec3(0, 1, 0), 2.0f, 2.0f});
  auto mesh = Bake(input);
  ASSERT_NE(mesh, nullptr);
  // The hole is at least 2 m in radius, so a search of 1 m from its centre must find nothing.
  EXPECT_FALSE(mesh->SamplePosition(Vec3(0, 0, 0), 1.0f).has_value()) << "the middle of the trunk is walkable";
  const engine::NavPath path = mesh->FindPath(Vec3(-6, 0, 0), Vec3(6, 0, 0));
  ASSERT_EQ(path.status, NavPathStatus::Complete);
  // The straight line is 12 m. A taut line kept 2.5 m from the centre is about 13.1 m, so 12.5
  // tells a real detour from a cut through.
  EXPECT_GT(engine::PolylineLength(path.corners), 12.5f);
  for (std::size_t i = 1; i < path.corners.size(); ++i) {
    // Walks along each segment, since a chord between two clear corners can still cut into the
    // circle.
    for (float t = 0.0f; t <= 1.0f; t += 0.1f) {
      const Vec3 p = glm::mix(path.corners[i - 1], path.corners[i], t);
      EXPECT_GT(std::sqrt(p.x * p.x + p.z * p.z), 2.0f);
    }
  }
}

TEST(NavMeshTest, APathToAnotherIslandIsUnreachableAndEndsAtTheNearestShore) {
  auto mesh = Bake(navtest::TwoIslands());
  ASSERT_NE(mesh, nullptr);
  const engine::NavPath path = mesh->FindPath(Vec3(0, 0, 0), Vec3(30, 0, 0));
  EXPECT_EQ(path.status, NavPathStatus::Unreachable);
  EXPECT_FALSE(path.IsComplete());
  ASSERT_FALSE(path.corners.empty());
  // The island ends at x = 5 and its walkable part about 0.5 m earlier, so the partial path should
  // stop near 4.5.
  EXPECT_GT(path.corners.back().x, 3.5f);
  EXPECT_LT(path.corners.back().x, 5.0f);
}

TEST(NavMeshTest, PathsFromOrToPointsFarFromTheMeshSayWhichEndIsOff) {
  auto mesh = Bake(navtest::TwoIslands());
  ASSERT_NE(mesh, nullptr);
  // x = 15 is 10 m from the edge of either island, at x = 5 and x = 25.
  EXPECT_EQ(mesh->FindPath(Vec3(15, 0, 0), Vec3(0, 0, 0)).status, NavPathStatus::StartOffMesh);
  EXPECT_EQ(mesh->FindPath(Vec3(0, 0, 0), Vec3(15, 0, 0)).status, NavPathStatus::EndOffMesh);
  // An end off the mesh gives no corners, unlike an unreachable goal, which still gives a path to
  // the shore.
  EXPECT_TRUE(mesh->FindPath(Vec3(15, 0, 0), Vec3(0, 0, 0)).corners.empty());
}

TEST(NavMeshTest, SamplePositionFindsTheMeshOnlyWithinTheGivenDistance) {
  auto mesh = Bake(navtest::TwoIslands());
  ASSERT_NE(mesh, nullptr);
  // The nearest point lies straight below, 1.5 m away and within the 2 m allowed, so x and z must
  // come back unchanged.
  const auto above = mesh->SamplePosition(Vec3(1, 1.5f, 2), 2.0f);
  ASSERT_TRUE(above.has_value());
  EXPECT_NEAR(above->x, 1.0f, 1e-3f);
  EXPECT_NEAR(above->y, 0.0f, 0.15f);
  EXPECT_NEAR(above->z, 2.0f, 1e-3f);
  // The shore of the first island is eroded to about x = 4.5.
  EXPECT_TRUE(mesh->SamplePosition(Vec3(6, 0, 0), 2.0f).has_value());
  // From x = 6 the shore at about 4.5 is 1.5 m away: inside a reach of 2, outside a reach of 1.
  EXPECT_FALSE(mesh->SamplePosition(Vec3(6, 0, 0), 1.0f).has_value());
  EXPECT_FALSE(mesh->SamplePosition(Vec3(15, 0, 0), 3.0f).has_value());
}

TEST(NavMeshTest, ARaycastStopsAtTheWallAndPassesWhereTheWayIsClear) {
  auto mesh = Bake(navtest::WallScene());
  ASSERT_NE(mesh, nullptr);
  const auto hit = mesh->Raycast(Vec3(-5, 0, 0), Vec3(5, 0, 0));
  ASSERT_TRUE(hit.has_value());
  // The ray stops at the edge of the walkable area, not at the wall's face: 0.5 m of wall plus 0.5
  // m of radius.
  EXPECT_NEAR(hit->x, -1.0f, 0.3f);
  EXPECT_NEAR(hit->z, 0.0f, 1e-3f);
  // At z = -7 the line passes beyond the wall's end at -4 with its margin, and a clear ray gives
  // no value.
  EXPECT_FALSE(mesh->Raycast(Vec3(-5, 0, -7), Vec3(5, 0, -7)).has_value());
}

TEST(NavMeshTest, SteepAndTooLowPlacesAreNotWalkable) {
  engine::NavBuildInput input;
  input.planes.push_back({Vec3(0.0f), engine::Vec2(10.0f, 10.0f)});
  // A 60-degree ramp next to the floor, and a slab 1 m above the floor (too low to stand under).
  input.planes.push_back(
      {Vec3(20, 3, 0), engine::Vec2(6.0f, 6.0f), glm::angleAxis(glm::radians(60.0f), Vec3(0, 0, 1))});
  // The slab spans y from 1.0 to 1.1, so its top is a surface of its own.
  input.boxes.push_back({Vec3(0, 1.05f, 0), Vec3(2.0f, 0.05f, 2.0f)});
  auto mesh = Bake(input);
  ASSERT_NE(mesh, nullptr);
  EXPECT_FALSE(mesh->SamplePosition(Vec3(20, 3, 0), 1.0f).has_value());
  const auto underSlab = mesh->SamplePosition(Vec3(0, 0, 0), 0.5f);
  // No answer is fine, and so is a point up on the slab; only a point on the floor beneath it is
  // wrong.
  EXPECT_FALSE(underSlab.has_value() && underSlab->y < 0.5f);
  EXPECT_TRUE(mesh->SamplePosition(Vec3(0, 1.1f, 0), 0.3f).has_value()) << "the top of the slab is walkable";
  // Shows that the floor outside the slab's 2 m half width is still there, so the refusal above is
  // not due to a missing floor.
  EXPECT_TRUE(mesh->SamplePosition(Vec3(4, 0, 4), 0.5f).has_value());
}

TEST(NavMeshTest, NothingWalkableBuildsNoMeshAndSaysWhy) {
  testkit::LogCapture log;
  engine::NavBuildInput empty;
  EXPECT_EQ(engine::NavMeshBuilder::Build(empty, {}), nullptr);
  EXPECT_TRUE(log.Has("no walkable surface"));

  // A floor narrower than the agent: nothing is left after keeping the radius from its edges.
  engine::NavBuildInput narrow;
  // 0.6 m less 0.5 m on each side leaves nothing. There is a surface this time, so the log has to
  // give a different reason from the empty scene.
  narrow.planes.push_back({Vec3(0.0f), engine::Vec2(0.6f, 0.6f)});
  log.Clear();
  EXPECT_EQ(engine::NavMeshBuilder::Build(narrow, {}), nullptr);
  EXPECT_TRUE(log.Has("no walkable area is left"));
}

TEST(NavMeshTest, BadBuildSettingsAreRefusedWithALogLine) {
  testkit::LogCapture log;
  engine::NavBuildSettings settings;
  // With no cell size the scene cannot be divided into cells, so the build has to stop with a
  // message and return null.
  settings.cellSize = 0.0f;
  EXPECT_EQ(engine::NavMeshBuilder::Build(navtest::OpenFloor(), settings), nullptr);
  EXPECT_TRUE(log.Has("out of range"));
}

TEST(NavMeshTest, TrianglesGivenByHandAreWalkableOnlyOnTheirUpperSide) {
  engine::NavTriangles floor;
  floor.vertices = {Vec3(-5, 0, -5), Vec3(-5, 0, 5), Vec3(5, 0, 5), Vec3(5, 0, -5)};
  // The winding decides which side is up: for 0, 1, 2 the edges (0, 0, 10) and (10, 0, 10) have
  // the cross product (0, 100, 0), pointing along +y.
  floor.indices = {0, 1, 2, 0, 2, 3};
  engine::NavBuildInput up;
  up.meshes.push_back(floor);
  auto mesh = Bake(up);
  ASSERT_NE(mesh, nullptr);
  EXPECT_TRUE(mesh->FindPath(Vec3(-3, 0, -3), Vec3(3, 0, 3)).IsComplete());

  engine::NavBuildInput down;
  // The same corners with two indices swapped in each triangle, which turns both normals to -y and
  // leaves nothing to stand on.
  floor.indices = {0, 2, 1, 0, 3, 2};
  down.meshes.push_back(floor);
  testkit::LogCapture log;
  EXPECT_EQ(engine::NavMeshBuilder::Build(down, {}), nullptr);
}

}  // namespace
