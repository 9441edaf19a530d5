/*
 * Walks agents over small baked navigation meshes in fixed time steps and checks what the crowd
 * reports about paths, positions, velocities, handles and parameters. Bake comes first in a test,
 * since it creates the mesh and the crowd that the step helpers and agent calls use.
 * SetDestination only requests a path, and the next Update plans it, so tests step at least once
 * before they look at a planned path. Parameterised fixtures repeat the same checks for paths of
 * known length, for standing agents and for pairs of walkers that meet.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <ostream>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/nav/NavCrowd.h"
#include "tests/engine/nav/NavTestScenes.h"
#include "tests/kit/LogCapture.h"

namespace {

using engine::NavAgentHandle;
using engine::NavCrowd;
using engine::Vec3;
using navtest::DistanceXZ;

constexpr float kDt = 1.0f / 60.0f;

class NavCrowdTest : public ::testing::Test {
 protected:
  // With this handler a failed engine assertion becomes an exception, which EXPECT_THROW can
  // catch. The handler is global, so the destructor puts the former one back for the tests that
  // follow.
  NavCrowdTest() { previous_ = engine::SetAssertHandler(engine::ThrowingAssertHandler); }
  ~NavCrowdTest() override { engine::SetAssertHandler(previous_); }

  // The crowd is given the mesh by reference, so the mesh is built first. maxAgents limits how
  // many agents fit; the tests of reused slots and of a full crowd pass 2.
  void Bake(const engine::NavBuildInput& input, int maxAgents = 64) {
    mesh_ = navtest::Bake(input);
    ASSERT_NE(mesh_, nullptr);
    crowd_ = std::make_unique<NavCrowd>(*mesh_, engine::NavCrowdSettings{maxAgents, 1.0f});
  }
  // Steps until `done` holds or `seconds` have passed; returns whether it held.
  template <class F>
  bool StepUntil(float seconds, F done) {
    // The limit is simulated time, not real time: 20 seconds are about 1200 updates. The condition
    // is checked after each update, so it does not see the state before the first step.
    for (float t = 0.0f; t < seconds; t += kDt) {
      crowd_->Update(kDt);
      if (done()) return true;
    }
    return false;
  }
  void StepSeconds(float seconds) {
    for (float t = 0.0f; t < seconds; t += kDt) crowd_->Update(kDt);
  }

  // Declared before crowd_ and therefore destroyed after it, so the crowd does not outlive its
  // mesh.
  std::unique_ptr<engine::NavMesh> mesh_;
  std::unique_ptr<NavCrowd> crowd_;
  testkit::LogCapture log_;
  engine::AssertHandler previous_ = nullptr;
};

TEST_F(NavCrowdTest, AnAgentWalksAroundTheWallToWithinHalfAMetreOfItsTarget) {
  Bake(navtest::WallScene());
  const NavAgentHandle agent = crowd_->AddAgent(Vec3(-5, 0, 0));
  ASSERT_TRUE(crowd_->SetDestination(agent, Vec3(5, 0, 0)));
  bool crossedWall = false;
  const bool arrived = StepUntil(20.0f, [&] {
    const Vec3 p = crowd_->GetPosition(agent);
    // One step inside the wall is enough to set the flag for good. At about 3.5 m/s a step covers
    // some 0.06 m, so an agent cutting through a wall 1 m thick could not pass between two
    // samples.
    crossedWall |= std::abs(p.x) < 0.5f && std::abs(p.z) < 4.0f;
    return DistanceXZ(p, Vec3(5, 0, 0)) <= 0.5f;
  });
  EXPECT_TRUE(arrived) << "stuck at " << crowd_->GetPosition(agent).x << ", " << crowd_->GetPosition(agent).z;
  EXPECT_FALSE(crossedWall);
}

TEST_F(NavCrowdTest, APathIsPendingFromSetDestinationUntilTheNextUpdate) {
  Bake(navtest::WallScene());
  const NavAgentHandle agent = crowd_->AddAgent(Vec3(-5, 0, 0));
  EXPECT_FALSE(crowd_->PathPending(agent));
  EXPECT_FALSE(crowd_->HasPath(agent));

  crowd_->SetDestination(agent, Vec3(5, 0, 0));
  EXPECT_TRUE(crowd_->PathPending(agent));
  EXPECT_FALSE(crowd_->HasPath(agent));
  // While the path is pending the distance is infinite and not 0, so a caller that compares it
  // with a small limit does not take the agent for one that has arrived.
  EXPECT_EQ(crowd_->RemainingDistance(agent), std::numeric_limits<float>::infinity());
  // The vector starts with a stale point to show that GetPathCorners clears it even when there is
  // no path to report.
  std::vector<Vec3> corners{Vec3(1.0f)};
  crowd_->GetPathCorners(agent, corners);
  EXPECT_TRUE(corners.empty());

  crowd_->Update(kDt);
  EXPECT_FALSE(crowd_->PathPending(agent));
  EXPECT_TRUE(crowd_->HasPath(agent));
  EXPECT_TRUE(std::isfinite(crowd_->RemainingDistance(agent)));

  // A new destination makes the path pending again, even mid-walk.
  StepSeconds(0.5f);
  crowd_->SetDestination(agent, Vec3(5, 0, -6));
  EXPECT_TRUE(crowd_->PathPending(agent));
  crowd_->Update(kDt);
  EXPECT_FALSE(crowd_->PathPending(agent));
}

// A start and an end on WallScene with the path length expected between them. GoogleTest finds
// PrintTo through the argument's type and shows the name instead of the raw bytes.
struct KnownPath {
  const char* name;
  Vec3 from;
  Vec3 to;
  float length;

  friend void PrintTo(const KnownPath& path, std::ostream* out) { *out << path.name; }
};

class NavCrowdRemainingDistance : public NavCrowdTest, public ::testing::WithParamInterface<KnownPath> {};

TEST_P(NavCrowdRemainingDistance, IsTheLengthOfThePathFromTheAgentAlongItsCorners) {
  const KnownPath& known = GetParam();
  Bake(navtest::WallScene());
  const NavAgentHandle agent = crowd_->AddAgent(known.from);
  crowd_->SetDestination(agent, known.to);
  crowd_->Update(kDt);

  std::vector<Vec3> corners;
  crowd_->GetPathCorners(agent, corners);
  ASSERT_GE(corners.size(), 2u);
  // The update that plans the path may also move the agent, so the first corner is compared with
  // its present position and not with known.from.
  EXPECT_LT(glm::distance(corners.front(), crowd_->GetPosition(agent)), 1e-3f) << "corners start at the agent";
  EXPECT_LT(DistanceXZ(corners.back(), known.to), 1e-3f);
  EXPECT_NEAR(crowd_->RemainingDistance(agent), known.length, 0.5f);
  // The reported distance has to be the sum of the corner segments, so the tolerance is tiny. The
  // known length above is worked out from the scene and gets half a metre.
  EXPECT_NEAR(crowd_->RemainingDistance(agent), engine::PolylineLength(corners), 1e-4f);

  // Walking shortens it by about the distance covered.
  const float before = crowd_->RemainingDistance(agent);
  const Vec3 start = crowd_->GetPosition(agent);
  StepSeconds(1.0f);
  // This is the straight line between two positions, which equals the distance walked only while
  // the agent has not turned. One second covers at most about 3.5 m, and the first corner on the
  // way round the wall is about 6 m off, so no turn falls into it.
  const float walked = glm::distance(start, crowd_->GetPosition(agent));
  EXPECT_GT(walked, 1.0f);
  EXPECT_NEAR(crowd_->RemainingDistance(agent), before - walked, 0.3f);
}

// Two lengths are plain differences: x from -5 to 5 gives 10, and z from -3 to 3 gives 6. Going
// round the wall with 0.5 m to spare means corners near x = -1 and x = 1 at 4.5 m from the middle,
// about 6.02 + 2 + 6.02 = 14.04 m. The last argument names each test after its case, so the names
// must be unique and valid in a test name.
INSTANTIATE_TEST_SUITE_P(Paths, NavCrowdRemainingDistance,
                         ::testing::Values(KnownPath{"straight", Vec3(-5, 0, -7), Vec3(5, 0, -7), 10.0f},
                                           KnownPath{"aroundTheWall", Vec3(-5, 0, 0), Vec3(5, 0, 0),
                                                     navtest::AroundWallLength(0.5f)},
                                           KnownPath{"alongTheWall", Vec3(-2, 0, -3), Vec3(-2, 0, 3), 6.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavCrowdTest, ADestinationOnAnotherIslandGivesAPartialPathToTheShore) {
  Bake(navtest::TwoIslands());
  const NavAgentHandle agent = crowd_->AddAgent(Vec3(0, 0, 0));
  // The far point lies on the mesh, so the request is accepted. That it cannot be reached shows
  // only once the path is planned, as a partial path.
  ASSERT_TRUE(crowd_->SetDestination(agent, Vec3(30, 0, 0)));
  crowd_->Update(kDt);
  EXPECT_TRUE(crowd_->HasPath(agent));
  EXPECT_TRUE(crowd_->IsPathPartial(agent));
  StepSeconds(6.0f);
  const Vec3 p = crowd_->GetPosition(agent);
  EXPECT_GT(p.x, 3.5f);
  EXPECT_LT(p.x, 5.0f);
  EXPECT_FALSE(crowd_->PathPending(agent)) << "replanning towards the far island must not read as pending";
}

TEST_F(NavCrowdTest, ADestinationFarFromTheMeshIsRefusedAndTheOldPathKept) {
  Bake(navtest::TwoIslands());
  const NavAgentHandle agent = crowd_->AddAgent(Vec3(0, 0, 0));
  ASSERT_TRUE(crowd_->SetDestination(agent, Vec3(3, 0, 3)));
  crowd_->Update(kDt);
  // The point lies between the two islands. The refusal comes back from the call itself, with no
  // update needed, and the earlier destination (3, 0, 3) stays in force.
  EXPECT_FALSE(crowd_->SetDestination(agent, Vec3(15, 0, 0)));
  EXPECT_TRUE(log_.Has("not near the navigation mesh"));
  EXPECT_FALSE(crowd_->PathPending(agent));
  EXPECT_LT(DistanceXZ(crowd_->GetDestination(agent), Vec3(3, 0, 3)), 1e-3f);
}

TEST_F(NavCrowdTest, ADestinationInsideABuildingLeadsToTheNearestEdgeOfItsHole) {
  engine::NavBuildInput input = navtest::OpenFloor();
  // The box is given by centre and half extents, so it covers -4 to 4 in x and z. The mesh keeps
  // an agent radius of 0.5 m away from it, which puts the edge of the hole at 4.5.
  input.obstacleBoxes.push_back({Vec3(0, 2, 0), Vec3(4.0f, 2.0f, 4.0f)});
  Bake(input);
  const NavAgentHandle agent = crowd_->AddAgent(Vec3(-10, 0, 0));
  // 3.5 m from the west side of the eroded hole, 4.5 m from the others.
  ASSERT_TRUE(crowd_->SetDestination(agent, Vec3(-1, 0, 0)));
  // GetDestination returns the point after it was moved to the mesh, not the one asked for, so
  // arrival is measured against this.
  const Vec3 end = crowd_->GetDestination(agent);
  EXPECT_NEAR(end.x, -4.5f, 0.3f);
  EXPECT_NEAR(end.z, 0.0f, 0.3f);
  EXPECT_TRUE(StepUntil(10.0f, [&] { return DistanceXZ(crowd_->GetPosition(agent), end) <= 0.5f; }));
}

TEST_F(NavCrowdTest, FiftyAgentsCrossingEachOtherAllArrive) {
  Bake(navtest::OpenFloor());
  std::vector<NavAgentHandle> agents;
  std::vector<Vec3> targets;
  for (int i = 0; i < 25; ++i) {
    // The lanes run from z = -12 to 12, and each agent coming the other way is half a metre beside
    // one. Two agents of radius 0.5 need 1 m between centres, so the streams cannot pass without
    // giving way.
    const float z = -12.0f + static_cast<float>(i);
    agents.push_back(crowd_->AddAgent(Vec3(-10, 0, z)));
    targets.push_back(Vec3(10, 0, z));
    agents.push_back(crowd_->AddAgent(Vec3(10, 0, z + 0.5f)));
    targets.push_back(Vec3(-10, 0, z + 0.5f));
  }
  for (std::size_t i = 0; i < agents.size(); ++i) ASSERT_TRUE(crowd_->SetDestination(agents[i], targets[i]));
  // Arrival is remembered for each agent, because one that got there may be pushed off its target
  // again by others still walking. Without this all fifty would have to be in place in the same
  // step.
  std::vector<bool> arrived(agents.size(), false);
  int count = 0;
  const bool all = StepUntil(90.0f, [&] {
    for (std::size_t i = 0; i < agents.size(); ++i) {
      if (!arrived[i] && DistanceXZ(crowd_->GetPosition(agents[i]), targets[i]) <= 0.5f) {
        arrived[i] = true;
        ++count;
      }
    }
    return count == static_cast<int>(agents.size());
  });
  EXPECT_TRUE(all) << count << " of " << agents.size() << " arrived";
}

TEST_F(NavCrowdTest, AnAgentWithAStoppingDistanceStopsShortOfItsTarget) {
  Bake(navtest::OpenFloor());
  engine::NavAgentParams params;
  params.stoppingDistance = 2.0f;
  const NavAgentHandle agent = crowd_->AddAgent(Vec3(-8, 0, 0), params);
  crowd_->SetDestination(agent, Vec3(8, 0, 0));
  // The whole 16 m would take about 4.6 s at 3.5 m/s, so after ten seconds the agent should be at
  // rest and not just slowing down.
  StepSeconds(10.0f);
  const float left = DistanceXZ(crowd_->GetPosition(agent), Vec3(8, 0, 0));
  EXPECT_LE(left, 2.0f);
  EXPECT_GT(left, 1.0f) << "it braked only at the target";
  EXPECT_LT(glm::length(crowd_->GetVelocity(agent)), 0.05f);
  // Coming to rest does not drop the path; HasPath stays true after arrival.
  EXPECT_TRUE(crowd_->HasPath(agent));
}

TEST_F(NavCrowdTest, AStoppedAgentBrakesStandsAndResumesWhenUnstopped) {
  Bake(navtest::OpenFloor());
  const NavAgentHandle agent = crowd_->AddAgent(Vec3(-8, 0, 0));
  crowd_->SetDestination(agent, Vec3(8, 0, 0));
  StepSeconds(1.5f);
  crowd_->SetStopped(agent, true);
  EXPECT_TRUE(crowd_->IsStopped(agent));
  // This second is for braking. The position is noted only after it, so the next second measures
  // standing still and not the run-out.
  StepSeconds(1.0f);
  const Vec3 held = crowd_->GetPosition(agent);
  StepSeconds(1.0f);
  EXPECT_LT(glm::distance(held, crowd_->GetPosition(agent)), 0.01f);
  EXPECT_TRUE(crowd_->HasPath(agent));

  // The path was kept while the agent stood, so clearing the flag is enough to go on, with no new
  // SetDestination.
  crowd_->SetStopped(agent, false);
  EXPECT_TRUE(StepUntil(10.0f, [&] { return DistanceXZ(crowd_->GetPosition(agent), Vec3(8, 0, 0)) <= 0.5f; }));
}

TEST_F(NavCrowdTest, ResetPathForgetsThePathAndTheAgentComesToRest) {
  Bake(navtest::OpenFloor());
  const NavAgentHandle agent = crowd_->AddAgent(Vec3(-8, 0, 0));
  crowd_->SetDestination(agent, Vec3(8, 0, 0));
  StepSeconds(1.0f);
  // The path is gone at once, without an update. The velocity is checked only a second later,
  // which gives the agent time to brake.
  crowd_->ResetPath(agent);
  EXPECT_FALSE(crowd_->HasPath(agent));
  EXPECT_EQ(crowd_->RemainingDistance(agent), std::numeric_limits<float>::infinity());
  StepSeconds(1.0f);
  EXPECT_LT(glm::length(crowd_->GetVelocity(agent)), 0.05f);
}

TEST_F(NavCrowdTest, WarpMovesTheAgentAtOnceAndDropsItsPath) {
  Bake(navtest::TwoIslands());
  const NavAgentHandle agent = crowd_->AddAgent(Vec3(0, 0, 0));
  crowd_->SetDestination(agent, Vec3(3, 0, 3));
  StepSeconds(0.5f);
  ASSERT_TRUE(crowd_->Warp(agent, Vec3(30, 0, 1)));
  EXPECT_LT(DistanceXZ(crowd_->GetPosition(agent), Vec3(30, 0, 1)), 1e-3f);
  EXPECT_FALSE(crowd_->HasPath(agent));
  // No update has run since the warp, so the velocity itself must have been cleared; otherwise the
  // agent would carry its old motion to the new place.
  EXPECT_EQ(glm::length(crowd_->GetVelocity(agent)), 0.0f);
  // Now on the second island, it can walk there.
  crowd_->SetDestination(agent, Vec3(32, 0, -2));
  EXPECT_TRUE(StepUntil(5.0f, [&] { return DistanceXZ(crowd_->GetPosition(agent), Vec3(32, 0, -2)) <= 0.5f; }));

  EXPECT_FALSE(crowd_->Warp(agent, Vec3(15, 0, 0)));
  EXPECT_TRUE(log_.Has("cannot warp"));
  // A refused warp leaves the agent where it was. It had stopped counting at 0.5 m from this
  // target, and the limit of 0.6 m adds a little slack to that.
  EXPECT_LT(DistanceXZ(crowd_->GetPosition(agent), Vec3(32, 0, -2)), 0.6f);
}

TEST_F(NavCrowdTest, AnAgentAddedOffTheMeshStandsStillUntilWarpedOn) {
  Bake(navtest::TwoIslands());
  // The agent is created even though it is off the mesh: its handle works for queries, and a later
  // Warp can put it on the ground.
  const NavAgentHandle agent = crowd_->AddAgent(Vec3(15, 0, 0));
  EXPECT_TRUE(log_.Has("not near the navigation mesh"));
  EXPECT_FALSE(crowd_->IsOnNavMesh(agent));
  StepSeconds(0.2f);
  EXPECT_LT(DistanceXZ(crowd_->GetPosition(agent), Vec3(15, 0, 0)), 1e-3f);
  ASSERT_TRUE(crowd_->Warp(agent, Vec3(1, 0, 0)));
  EXPECT_TRUE(crowd_->IsOnNavMesh(agent));
}

TEST_F(NavCrowdTest, HandlesOfRemovedAgentsAreRecognisedEvenWhenTheirSlotIsReused) {
  Bake(navtest::OpenFloor(), 2);
  const NavAgentHandle first = crowd_->AddAgent(Vec3(0, 0, 0));
  crowd_->RemoveAgent(first);
  EXPECT_FALSE(crowd_->IsAlive(first));
  const NavAgentHandle second = crowd_->AddAgent(Vec3(1, 0, 0));
  // The freed slot is handed out again, so the slot number alone cannot tell the two agents apart.
  // The old handle must still be refused, or its holder would steer the newcomer.
  EXPECT_EQ(second.slot, first.slot);
  EXPECT_TRUE(crowd_->IsAlive(second));
  EXPECT_FALSE(crowd_->IsAlive(first));
  EXPECT_THROW(crowd_->GetPosition(first), engine::AssertionFailure);
  // A default handle names no agent and fails the same assertion check as a stale one.
  EXPECT_THROW(crowd_->SetDestination(NavAgentHandle{}, Vec3(0.0f)), engine::AssertionFailure);
  EXPECT_EQ(crowd_->AgentCount(), 1);
}

TEST_F(NavCrowdTest, AFullCrowdRefusesAnotherAgentWithALogLine) {
  Bake(navtest::OpenFloor(), 2);
  EXPECT_TRUE(crowd_->AddAgent(Vec3(0, 0, 0)));
  EXPECT_TRUE(crowd_->AddAgent(Vec3(2, 0, 0)));
  const NavAgentHandle third = crowd_->AddAgent(Vec3(4, 0, 0));
  // A full crowd is reported through a handle that tests false, not through an assertion, so a
  // caller can check the result of AddAgent.
  EXPECT_FALSE(third);
  EXPECT_FALSE(crowd_->IsAlive(third));
  EXPECT_TRUE(log_.Has("crowd is full"));
  EXPECT_EQ(crowd_->AgentCount(), 2);
}

TEST_F(NavCrowdTest, ChangedParamsTakeEffect) {
  Bake(navtest::OpenFloor());
  const NavAgentHandle agent = crowd_->AddAgent(Vec3(-10, 0, 0));
  crowd_->SetDestination(agent, Vec3(10, 0, 0));
  StepSeconds(2.0f);
  EXPECT_NEAR(glm::length(crowd_->GetVelocity(agent)), 3.5f, 0.1f);
  // Starting from the current parameters changes the speed and leaves all other settings as they
  // were.
  engine::NavAgentParams faster = crowd_->GetParams(agent);
  faster.speed = 6.0f;
  crowd_->SetParams(agent, faster);
  // The agent covers at most about 7 m in the first two seconds and 6 m in this one, which puts it
  // no further than x = 3. That is 7 m short of the target, so the speed is measured before it
  // brakes.
  StepSeconds(1.0f);
  EXPECT_NEAR(glm::length(crowd_->GetVelocity(agent)), 6.0f, 0.1f);
  EXPECT_EQ(crowd_->GetParams(agent).speed, 6.0f);
}

}  // namespace

// Agents that stand still with nobody moving near them skip the crowd's steering; these check that they
// still take part as soon as something could move them.
struct StandingCase {
  const char* name;
  bool arrivedThere;  // stands at the end of its own path rather than without one
};

class NavCrowdStandingAgent : public NavCrowdTest, public ::testing::WithParamInterface<StandingCase> {
 protected:
  // An agent standing at the origin for a few seconds.
  NavAgentHandle StandAtOrigin() {
    Bake(navtest::OpenFloor());
    // Both cases end up standing at the origin. One agent is placed there and has no path; the
    // other walks 3 m, which takes about a second, and then stands at the end of a path it still
    // has.
    const NavAgentHandle agent = crowd_->AddAgent(GetParam().arrivedThere ? Vec3(-3, 0, 0) : Vec3(0, 0, 0));
    if (GetParam().arrivedThere) crowd_->SetDestination(agent, Vec3(0, 0, 0));
    StepSeconds(4.0f);
    EXPECT_LT(DistanceXZ(crowd_->GetPosition(agent), Vec3(0, 0, 0)), 0.1f);
    EXPECT_LT(glm::length(crowd_->GetVelocity(agent)), 1e-3f);
    return agent;
  }
};

TEST_P(NavCrowdStandingAgent, IsWalkedAroundByAWalkerCrossingItsPlace) {
  const NavAgentHandle standing = StandAtOrigin();
  // The walker's line passes 0.1 m beside the centre of the standing agent, so walking straight on
  // would run into it. Two radii of 0.5 touch at 1.0, and the check below tolerates an overlap of
  // less than 0.2 m.
  const NavAgentHandle walker = crowd_->AddAgent(Vec3(-8, 0, 0.1f));
  ASSERT_TRUE(crowd_->SetDestination(walker, Vec3(8, 0, 0.1f)));
  float closest = std::numeric_limits<float>::infinity();
  const bool arrived = StepUntil(15.0f, [&] {
    closest = std::min(closest, DistanceXZ(crowd_->GetPosition(walker), crowd_->GetPosition(standing)));
    return DistanceXZ(crowd_->GetPosition(walker), Vec3(8, 0, 0.1f)) <= 0.5f;
  });
  EXPECT_TRUE(arrived);
  EXPECT_GT(closest, 0.8f) << "the two agents (radius 0.5) ran into each other";
}

TEST_P(NavCrowdStandingAgent, WalksOffWhenGivenADestination) {
  const NavAgentHandle standing = StandAtOrigin();
  ASSERT_TRUE(crowd_->SetDestination(standing, Vec3(6, 0, 2)));
  EXPECT_TRUE(StepUntil(10.0f, [&] { return DistanceXZ(crowd_->GetPosition(standing), Vec3(6, 0, 2)) <= 0.5f; }));
}

TEST_P(NavCrowdStandingAgent, WalksOnFromWhereItWasWarped) {
  const NavAgentHandle standing = StandAtOrigin();
  ASSERT_TRUE(crowd_->Warp(standing, Vec3(-6, 0, -2)));
  // These updates show that nothing pulls the agent back to the origin, neither the path it had
  // nor the place where it rested.
  StepSeconds(1.0f);
  EXPECT_LT(DistanceXZ(crowd_->GetPosition(standing), Vec3(-6, 0, -2)), 0.1f);
  ASSERT_TRUE(crowd_->SetDestination(standing, Vec3(6, 0, 2)));
  EXPECT_TRUE(StepUntil(15.0f, [&] { return DistanceXZ(crowd_->GetPosition(standing), Vec3(6, 0, 2)) <= 0.5f; }));
}

INSTANTIATE_TEST_SUITE_P(Standing, NavCrowdStandingAgent,
                         ::testing::Values(StandingCase{"WithoutAPath", false},
                                           StandingCase{"AtTheEndOfItsPath", true}),
                         [](const ::testing::TestParamInfo<StandingCase>& info) { return info.param.name; });

TEST_F(NavCrowdTest, AnAgentStandingAtTheEndOfItsPathStepsAsideForAWalkerHeadingForItsPlace) {
  Bake(navtest::OpenFloor());
  const NavAgentHandle standing = crowd_->AddAgent(Vec3(-3, 0, 0));
  ASSERT_TRUE(crowd_->SetDestination(standing, Vec3(0, 0, 0)));
  StepSeconds(4.0f);
  const Vec3 before = crowd_->GetPosition(standing);
  ASSERT_LT(DistanceXZ(before, Vec3(0, 0, 0)), 0.1f);
  const NavAgentHandle walker = crowd_->AddAgent(Vec3(-8, 0, 0));
  // Both agents now want the same spot, but their centres need about 1 m between them. The one
  // that arrived first has to give up its place for the checks below to hold.
  ASSERT_TRUE(crowd_->SetDestination(walker, Vec3(0, 0, 0)));
  StepSeconds(8.0f);
  EXPECT_GT(DistanceXZ(crowd_->GetPosition(standing), before), 0.2f) << "it held its place against the walker";
  EXPECT_GT(DistanceXZ(crowd_->GetPosition(walker), crowd_->GetPosition(standing)), 0.8f);
}

// Two walkers, each with its own start, target and speed, whose ways bring them together.
struct MeetingCase {
  const char* name;
  Vec3 fromA, toA, fromB, toB;
  float speedA, speedB;
};
void PrintTo(const MeetingCase& c, std::ostream* os) { *os << c.name; }

class NavCrowdMeeting : public NavCrowdTest, public ::testing::WithParamInterface<MeetingCase> {};

TEST_P(NavCrowdMeeting, TwoWalkersKeepClearOfEachOtherAndBothArrive) {
  const MeetingCase& c = GetParam();
  Bake(navtest::OpenFloor());
  engine::NavAgentParams a, b;
  a.speed = c.speedA;
  b.speed = c.speedB;
  const NavAgentHandle first = crowd_->AddAgent(c.fromA, a);
  const NavAgentHandle second = crowd_->AddAgent(c.fromB, b);
  ASSERT_TRUE(crowd_->SetDestination(first, c.toA));
  ASSERT_TRUE(crowd_->SetDestination(second, c.toB));
  float closest = std::numeric_limits<float>::infinity();
  // Both must be at their targets in the same step, since arrival is not remembered here. The
  // smallest distance is taken over every step, so one brief collision is enough to fail the test.
  const bool arrived = StepUntil(30.0f, [&] {
    closest = std::min(closest, DistanceXZ(crowd_->GetPosition(first), crowd_->GetPosition(second)));
    return DistanceXZ(crowd_->GetPosition(first), c.toA) <= 0.5f &&
           DistanceXZ(crowd_->GetPosition(second), c.toB) <= 0.5f;
  });
  EXPECT_TRUE(arrived);
  EXPECT_GT(closest, 0.8f) << "the two agents (radius 0.5) ran into each other";
}

// If nobody gave way, the crossing walkers would reach the origin at the same moment, each after
// 10 m at the same speed. In the overtaking case the faster one starts 3 m behind and gains 2.5 m
// each second, so it catches up after about 1.2 s near x = -7.8. The slow one needs about 15 s for
// its 15 m, half of the time allowed.
INSTANTIATE_TEST_SUITE_P(Meetings, NavCrowdMeeting,
                         ::testing::Values(MeetingCase{"HeadOn", Vec3(-10, 0, 0), Vec3(10, 0, 0), Vec3(10, 0, 0),
                                                       Vec3(-10, 0, 0), 3.0f, 3.0f},
                                           MeetingCase{"Crossing", Vec3(-10, 0, 0), Vec3(10, 0, 0), Vec3(0, 0, -10),
                                                       Vec3(0, 0, 10), 3.0f, 3.0f},
                                           MeetingCase{"Overtaking", Vec3(-12, 0, 0), Vec3(12, 0, 0), Vec3(-9, 0, 0),
                                                       Vec3(6, 0, 0), 3.5f, 1.0f}),
                         [](const ::testing::TestParamInfo<MeetingCase>& info) { return info.param.name; });
