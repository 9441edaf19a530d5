/*
 * Checks footprints: pieces of ground baked into the mesh that can be closed and opened afterwards
 * by index, without a new bake. Most tests bake a floor with one or more footprints, switch them,
 * and look at the effect through paths, raycasts and position samples. The crowd tests close a
 * footprint that agents use or stand on; there the mesh is changed first, RecheckPaths then tells
 * the crowd, and the next updates move or reroute the agents.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshBuilder.h"
#include "tests/engine/nav/NavTestScenes.h"
#include "tests/kit/LogCapture.h"

namespace {

using engine::NavAgentHandle;
using engine::NavCrowd;
using engine::NavMesh;
using engine::Vec3;
using navtest::DistanceXZ;

constexpr float kDt = 1.0f / 60.0f;

// The wall of WallScene (x in [-0.5, 0.5], z in [-4, 4]) as a building that is not built yet.
engine::NavFootprint WallFootprint() { return engine::NavFootprint{{{Vec3(0, 1, 0), Vec3(0.5f, 1.0f, 4.0f)}}, {}}; }

engine::NavBuildInput FloorWithWallFootprint() {
  engine::NavBuildInput input;
  input.planes.push_back({Vec3(0.0f), engine::Vec2(20.0f, 20.0f)});
  input.footprints.push_back(WallFootprint());
  return input;
}

// Measured on the ground, with height left out. A path with no corners or just one has length 0,
// which fails the length checks in these tests instead of passing by accident.
float Length(const engine::NavPath& path) {
  float length = 0.0f;
  for (std::size_t i = 1; i < path.corners.size(); ++i) length += DistanceXZ(path.corners[i - 1], path.corners[i]);
  return length;
}

// Whether a straight walk between the path's corners passes through the wall's ground, widened by `margin`.
bool CrossesWall(const engine::NavPath& path, float margin) {
  for (std::size_t i = 1; i < path.corners.size(); ++i) {
    // Each segment is sampled at 51 points, both ends included. On a segment of 10 m they are 0.2
    // m apart, too close together to step over a wall 1 m thick. A path that runs exactly along
    // the widened edge does not count as crossing.
    for (int s = 0; s <= 50; ++s) {
      const Vec3 p = path.corners[i - 1] + (path.corners[i] - path.corners[i - 1]) * (static_cast<float>(s) / 50.0f);
      if (std::abs(p.x) < 0.5f + margin && std::abs(p.z) < 4.0f + margin) return true;
    }
  }
  return false;
}

class NavFootprintTest : public ::testing::Test {
 protected:
  NavFootprintTest() { previous_ = engine::SetAssertHandler(engine::ThrowingAssertHandler); }
  ~NavFootprintTest() override { engine::SetAssertHandler(previous_); }

  testkit::LogCapture log_;
  engine::AssertHandler previous_ = nullptr;
};

TEST_F(NavFootprintTest, AFootprintHasPolygonsOfItsOwnAndStartsOpen) {
  auto mesh = navtest::Bake(FloorWithWallFootprint());
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(mesh->FootprintCount(), 1);
  EXPECT_GT(mesh->FootprintPolygonCount(0), 0);
  EXPECT_FALSE(mesh->IsFootprintBlocked(0));
  const engine::NavPath path = mesh->FindPath(Vec3(-5, 0, 0), Vec3(5, 0, 0));
  EXPECT_EQ(path.status, engine::NavPathStatus::Complete);
  EXPECT_NEAR(Length(path), 10.0f, 0.05f) << "an open footprint is walked like any ground";
}

TEST_F(NavFootprintTest, QueriesGoRoundAClosedFootprintAndThroughItAgainOnceOpened) {
  auto mesh = navtest::Bake(FloorWithWallFootprint());
  ASSERT_NE(mesh, nullptr);
  struct Case {
    bool blocked;
    bool roundTheWall;
  };
  // Closing, closing again (no change), opening: each state is checked by the same queries.
  for (const Case c : {Case{true, true}, Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.blocked ? "closed" : "opened");
    mesh->SetFootprintBlocked(0, c.blocked);
    EXPECT_EQ(mesh->IsFootprintBlocked(0), c.blocked);
    const engine::NavPath path = mesh->FindPath(Vec3(-5, 0, 0), Vec3(5, 0, 0));
    EXPECT_EQ(path.status, engine::NavPathStatus::Complete);
    if (c.roundTheWall) {
      // The path should clear the wall by the agent radius of 0.5 m; asking for 0.4 leaves 0.1 m
      // of slack.
      EXPECT_FALSE(CrossesWall(path, 0.4f)) << "the path keeps about an agent radius off the wall";
      EXPECT_NEAR(Length(path), navtest::AroundWallLength(0.5f), 0.5f);
      EXPECT_TRUE(mesh->Raycast(Vec3(-5, 0, 0), Vec3(5, 0, 0)).has_value()) << "a closed footprint stops a raycast";
      const auto ground = mesh->SamplePosition(Vec3(0, 0, 0), 1.0f);
      EXPECT_FALSE(ground.has_value()) << "the middle of a closed footprint is no ground";
    } else {
      EXPECT_NEAR(Length(path), 10.0f, 0.05f);
      EXPECT_FALSE(mesh->Raycast(Vec3(-5, 0, 0), Vec3(5, 0, 0)).has_value());
      EXPECT_TRUE(mesh->SamplePosition(Vec3(0, 0, 0), 1.0f).has_value());
    }
  }
}

TEST_F(NavFootprintTest, SettingAFootprintSaysWhetherItChangedAndRefusesAnUnknownOne) {
  auto mesh = navtest::Bake(FloorWithWallFootprint());
  ASSERT_NE(mesh, nullptr);
  EXPECT_TRUE(mesh->SetFootprintBlocked(0, true));
  // The return value tells whether the state changed, so closing a closed footprint gives false.
  EXPECT_FALSE(mesh->SetFootprintBlocked(0, true));
  EXPECT_TRUE(mesh->SetFootprintBlocked(0, false));
  // The only valid index here is 0. An unknown index also gives false, and the log line is what
  // tells it from a call that changed nothing.
  EXPECT_FALSE(mesh->SetFootprintBlocked(1, true));
  EXPECT_FALSE(mesh->SetFootprintBlocked(-1, true));
  EXPECT_TRUE(log_.Has("no footprint 1"));
  EXPECT_FALSE(mesh->IsFootprintBlocked(1));
}

// Two footprints side by side, touching: closing one must leave the other's ground walkable, so each polygon
// belongs to one footprint only.
TEST_F(NavFootprintTest, ClosingOneOfTwoTouchingFootprintsLeavesTheOtherOpen) {
  engine::NavBuildInput input;
  input.planes.push_back({Vec3(0.0f), engine::Vec2(20.0f, 20.0f)});
  input.footprints.push_back({{{Vec3(0, 1, -2), Vec3(1.0f, 1.0f, 2.0f)}}, {}});  // z in [-4, 0]
  input.footprints.push_back({{{Vec3(0, 1, 2), Vec3(1.0f, 1.0f, 2.0f)}}, {}});   // z in [0, 4]
  auto mesh = navtest::Bake(input);
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(mesh->FootprintCount(), 2);
  struct Case {
    int closed;
    float openZ;    // a point in the other footprint
    float closedZ;  // a point in the closed one
  };
  for (const Case c : {Case{0, 2.5f, -2.5f}, Case{1, -2.5f, 2.5f}}) {
    SCOPED_TRACE("closed footprint " + std::to_string(c.closed));
    mesh->SetFootprintBlocked(c.closed, true);
    // The second case starts with footprint 0 still closed by the first one, so the other
    // footprint is opened explicitly each time.
    mesh->SetFootprintBlocked(1 - c.closed, false);
    const engine::NavPath through = mesh->FindPath(Vec3(-5, 0, c.openZ), Vec3(5, 0, c.openZ));
    EXPECT_NEAR(Length(through), 10.0f, 0.05f) << "the open footprint is walked straight across";
    const engine::NavPath round = mesh->FindPath(Vec3(-5, 0, c.closedZ), Vec3(5, 0, c.closedZ));
    // The shorter way round passes the outer end of the closed footprint. With 0.5 m to spare its
    // corners lie at x = -1.5 and 1.5, 2 m to the side of the straight line, so the walk is about
    // 4.03 + 3 + 4.03 = 11.06 m.
    EXPECT_GT(Length(round), 10.5f) << "the closed one is walked round";
  }
}

TEST_F(NavFootprintTest, CylindersAndRotatedBoxesMakeFootprintsToo) {
  engine::NavBuildInput input;
  input.planes.push_back({Vec3(0.0f), engine::Vec2(20.0f, 20.0f)});
  input.footprints.push_back({{}, {{Vec3(-4, 1, 0), 1.0f, 2.0f}}});
  input.footprints.push_back(
      {{{Vec3(4, 1, 0), Vec3(0.5f, 1.0f, 2.0f), glm::angleAxis(glm::radians(45.0f), Vec3(0, 1, 0))}}, {}});
  auto mesh = navtest::Bake(input);
  ASSERT_NE(mesh, nullptr);
  for (int f = 0; f < 2; ++f) {
    SCOPED_TRACE("footprint " + std::to_string(f));
    const float x = f == 0 ? -4.0f : 4.0f;
    EXPECT_GT(mesh->FootprintPolygonCount(f), 0);
    // Even the narrower shape, the turned box, reaches 0.5 m from its centre to each side. A
    // search of 0.3 m from the centre therefore stays inside the footprint and cannot find open
    // ground beside it.
    EXPECT_TRUE(mesh->SamplePosition(Vec3(x, 0, 0), 0.3f).has_value());
    mesh->SetFootprintBlocked(f, true);
    EXPECT_FALSE(mesh->SamplePosition(Vec3(x, 0, 0), 0.3f).has_value());
  }
}

TEST_F(NavFootprintTest, FootprintsAreOfTheCacheKeyAndACachedMeshKnowsThem) {
  const engine::NavBuildInput with = FloorWithWallFootprint();
  engine::NavBuildInput without = with;
  without.footprints.clear();
  engine::NavBuildInput moved = with;
  moved.footprints[0].boxes[0].center.x += 1.0f;
  const engine::NavBuildSettings settings;
  // The hash has to change both when a footprint is removed and when it is moved, or a mesh baked
  // for another layout would be taken from the cache.
  EXPECT_NE(engine::NavMeshBuilder::ContentHash(with, settings),
            engine::NavMeshBuilder::ContentHash(without, settings));
  EXPECT_NE(engine::NavMeshBuilder::ContentHash(with, settings),
            engine::NavMeshBuilder::ContentHash(moved, settings));

  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("isles-footprint-cache-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  // Cleared beforehand, so that the first Build finds nothing and has to bake. The second then
  // loads what the first one stored.
  std::filesystem::remove_all(dir);
  auto built = engine::NavMeshBuilder::Build(with, settings, dir);
  auto cached = engine::NavMeshBuilder::Build(with, settings, dir);
  // Removed before the first ASSERT, since a failing one leaves the test at once and the directory
  // would stay behind.
  std::filesystem::remove_all(dir);
  ASSERT_NE(built, nullptr);
  ASSERT_NE(cached, nullptr);
  EXPECT_FALSE(built->LoadedFromCache());
  EXPECT_TRUE(cached->LoadedFromCache());
  EXPECT_EQ(cached->FootprintPolygonCount(0), built->FootprintPolygonCount(0));
  // Closing the footprint on the cached mesh shows that the cache also keeps which polygons belong
  // to it.
  cached->SetFootprintBlocked(0, true);
  EXPECT_FALSE(cached->SamplePosition(Vec3(0, 0, 0), 1.0f).has_value());
}

class NavFootprintCrowdTest : public NavFootprintTest {
 protected:
  // GoogleTest calls this before each test, and one test calls it again for a fresh mesh with its
  // footprint open. On the first call there is no crowd yet, and resetting the empty pointer does
  // nothing.
  void SetUp() override {
    crowd_.reset();  // before the mesh it walks on
    mesh_ = navtest::Bake(FloorWithWallFootprint());
    ASSERT_NE(mesh_, nullptr);
    crowd_ = std::make_unique<NavCrowd>(*mesh_, engine::NavCrowdSettings{16, 1.0f});
  }
  // Blocking changes the mesh alone; the crowd has to be told separately, and the order matters
  // because it checks its paths against the mesh as it is then.
  void Close() {
    mesh_->SetFootprintBlocked(0, true);
    crowd_->RecheckPaths();
  }
  // Steps until the agent is within half a metre of `target` (true) or `seconds` have passed; notes whether
  // it walked through the wall meanwhile.
  bool WalkTo(NavAgentHandle agent, const Vec3& target, float seconds, bool& crossed) {
    for (float t = 0.0f; t < seconds; t += kDt) {
      crowd_->Update(kDt);
      const Vec3 p = crowd_->GetPosition(agent);
      // The flag is set here but not cleared, so callers start it at false.
      crossed |= std::abs(p.x) < 0.5f && std::abs(p.z) < 4.0f;
      if (DistanceXZ(p, target) <= 0.5f) return true;
    }
    return false;
  }

  std::unique_ptr<NavMesh> mesh_;
  std::unique_ptr<NavCrowd> crowd_;
};

TEST_F(NavFootprintCrowdTest, AnAgentWhoseWayCrossesAFootprintThatClosesGoesRoundIt) {
  const NavAgentHandle agent = crowd_->AddAgent(Vec3(-8, 0, 0));
  ASSERT_TRUE(crowd_->SetDestination(agent, Vec3(8, 0, 0)));
  // Thirty updates are half a second, so the agent has gone at most about 1.75 m from x = -8 and
  // its path still leads across the footprint.
  for (int i = 0; i < 30; ++i) crowd_->Update(kDt);
  ASSERT_LT(crowd_->GetPosition(agent).x, -3.0f) << "the agent should still be short of the wall";
  Close();
  EXPECT_FALSE(crowd_->PathPending(agent)) << "a replan keeps the old path meanwhile";
  bool crossed = false;
  EXPECT_TRUE(WalkTo(agent, Vec3(8, 0, 0), 20.0f, crossed))
      << "stuck at " << crowd_->GetPosition(agent).x << ", " << crowd_->GetPosition(agent).z;
  EXPECT_FALSE(crossed);
}

// Agents standing where a footprint closes, in the cases the crowd's own path upkeep leaves alone or gets wrong.
TEST_F(NavFootprintCrowdTest, AnAgentStandingWhereAFootprintClosesStepsOffToTheNearestOpenSpot) {
  struct Case {
    const char* what;
    float settleSeconds;  // standing this long, an agent with nobody near rests out of the crowd's update
    bool walking;
  };
  for (const Case c : {Case{"resting", 1.0f, false}, Case{"setting off along the wall", 0.0f, true}}) {
    SCOPED_TRACE(c.what);
    SetUp();
    // This spot is on the wall's ground. With the agent radius added, the closed area ends near x
    // = 1, which is 0.8 m away, while the other side is 1.2 m and the near end 1.5 m away.
    const NavAgentHandle agent = crowd_->AddAgent(Vec3(0.2f, 0, -3));
    if (c.walking) {
      ASSERT_TRUE(crowd_->SetDestination(agent, Vec3(8, 0, -3)));
    }
    // The comparison is <= so that at least one update runs even with 0 seconds to settle; the
    // walking agent then has its path planned before the footprint closes.
    for (float t = 0.0f; t <= c.settleSeconds; t += kDt) crowd_->Update(kDt);
    Close();
    crowd_->Update(kDt);
    const Vec3 p = crowd_->GetPosition(agent);
    EXPECT_TRUE(crowd_->IsOnNavMesh(agent));
    EXPECT_GE(std::abs(p.x), 0.9f) << "moved to the open ground beside the wall, at " << p.x << ", " << p.z;
    // The distance to (0, 0, p.z) is simply the size of p.x, so together with the check above the
    // agent must stand between 0.9 and 1.5 m from the wall's middle line.
    EXPECT_LT(DistanceXZ(p, Vec3(0, 0, p.z)), 1.5f) << "to the nearest open spot";
    // An agent that was walking must still have somewhere to go, and one that was resting must not
    // gain a path by being moved.
    EXPECT_EQ(crowd_->HasPath(agent) || crowd_->PathPending(agent), c.walking) << "keeping its destination, if any";
    if (!c.walking) continue;
    bool crossed = false;
    EXPECT_TRUE(WalkTo(agent, Vec3(8, 0, -3), 10.0f, crossed));
    EXPECT_FALSE(crossed);
  }
}

TEST_F(NavFootprintTest, AnAgentDeepInsideALargeFootprintThatClosesIsMovedOut) {
  engine::NavBuildInput input;
  input.planes.push_back({Vec3(0.0f), engine::Vec2(30.0f, 30.0f)});
  input.footprints.push_back({{{Vec3(0, 1, 0), Vec3(3.0f, 1.0f, 3.0f)}}, {}});  // a hall 6 m square
  auto mesh = navtest::Bake(input);
  ASSERT_NE(mesh, nullptr);
  NavCrowd crowd(*mesh, engine::NavCrowdSettings{4, 1.0f});
  const NavAgentHandle agent = crowd.AddAgent(Vec3(0.5f, 0, 0));
  ASSERT_TRUE(crowd.SetDestination(agent, Vec3(10, 0, 0)));
  crowd.Update(kDt);
  mesh->SetFootprintBlocked(0, true);
  crowd.RecheckPaths();
  crowd.Update(kDt);
  ASSERT_TRUE(crowd.IsOnNavMesh(agent));
  const Vec3 p = crowd.GetPosition(agent);
  // The hall reaches 3 m from its centre and its closed ground about 3.5 m with the agent radius.
  // Being past 3.4 on one axis is enough to be outside a square.
  EXPECT_TRUE(std::abs(p.x) >= 3.4f || std::abs(p.z) >= 3.4f) << "still inside, at " << p.x << ", " << p.z;
  for (float t = 0.0f; t < 10.0f && DistanceXZ(crowd.GetPosition(agent), Vec3(10, 0, 0)) > 0.5f; t += kDt)
    crowd.Update(kDt);
  EXPECT_LE(DistanceXZ(crowd.GetPosition(agent), Vec3(10, 0, 0)), 0.5f) << "and walks on to its destination";
}

TEST_F(NavFootprintCrowdTest, ADestinationInsideAClosedFootprintMovesToItsEdge) {
  // The footprint closes before any agent exists, so this tests how a new destination is placed,
  // not how an old path is repaired.
  Close();
  const NavAgentHandle agent = crowd_->AddAgent(Vec3(-8, 0, 0));
  ASSERT_TRUE(crowd_->SetDestination(agent, Vec3(0, 0, 0)));
  const Vec3 destination = crowd_->GetDestination(agent);
  // The nearest open ground is beside the wall, about 0.5 + 0.5 = 1 m from its middle. The walk
  // below goes to this moved point, as the requested one cannot be reached.
  EXPECT_GE(std::abs(destination.x), 0.9f);
  bool crossed = false;
  EXPECT_TRUE(WalkTo(agent, destination, 10.0f, crossed));
  EXPECT_FALSE(crossed);
}

}  // namespace
