/*
 * Runs navigation agents in a stepped world and checks that nodes and agents stay in step. A mesh
 * is built into the NavigationSystem, an agent component is added to a node, and frames are
 * stepped until the node arrives or time runs out. The order matters: a destination is refused
 * while the agent is off the mesh, and an accepted one gets its path only at the next frame.
 * Joining or leaving the crowd and Warp are checked without a frame in between, while changes to
 * speed and isStopped are given time to act.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/nav/NavigationAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "tests/engine/nav/NavTestScenes.h"
#include "tests/kit/WorldFixture.h"

namespace {

using engine::NavigationAgent;
using engine::NavigationSystem;
using engine::Vec3;
using navtest::DistanceXZ;

class NavigationAgentTest : public testkit::WorldFixture {
 protected:
  NavigationSystem& Navigation() { return World().GetSystem<NavigationSystem>(); }
  // A failed ASSERT leaves only this helper, not the calling test, which goes on without the mesh.
  void BakeWorld(const engine::NavBuildInput& input) { ASSERT_TRUE(Navigation().BuildMesh(input, {})); }
  // The position is set before the component is added, so the agent starts out where the node
  // stands and not at the node's initial place.
  NavigationAgent& Walker(const Vec3& at) {
    engine::SceneNode& node = CreateNode("walker");
    node.SetPosition(at);
    return node.AddComponent<NavigationAgent>();
  }
  // Frames until `done` holds or `seconds` have passed.
  template <class F>
  bool StepUntil(float seconds, F done) {
    // A frame is stepped before the first check, so a condition that already holds still costs one
    // frame. With seconds at zero or below nothing is stepped and the answer is false.
    for (float t = 0.0f; t < seconds; t += kFrameTime) {
      StepFrame();
      if (done()) return true;
    }
    return false;
  }
};

TEST_F(NavigationAgentTest, TheNodeFollowsItsAgentAroundTheWallAndFacesWhereItGoes) {
  BakeWorld(navtest::WallScene());
  NavigationAgent& agent = Walker(Vec3(-5, 0, 0));
  engine::SceneNode& node = agent.GetNode();
  ASSERT_TRUE(agent.SetDestination(Vec3(5, 0, 0)));
  // One frame is enough to set this, because the node may lag behind its velocity while it turns.
  bool facedItsWay = false;
  const bool arrived = StepUntil(20.0f, [&] {
    const Vec3 v = agent.velocity();
    const Vec3 flat(v.x, 0, v.z);
    // Slow frames are left out: their direction means little, and normalizing a zero vector would
    // give NaN. A dot product above 0.95 is within about 18 degrees.
    if (glm::length(flat) > 2.0f) {
      facedItsWay |= glm::dot(node.Forward(), glm::normalize(flat)) > 0.95f;
    }
    // Checked in each stepped frame, so a short cut through the wall fails the test even if the
    // node arrives.
    EXPECT_FALSE(std::abs(node.GetPosition().x) < 0.5f && std::abs(node.GetPosition().z) < 4.0f);
    return DistanceXZ(node.GetPosition(), Vec3(5, 0, 0)) <= 0.5f;
  });
  EXPECT_TRUE(arrived);
  EXPECT_TRUE(facedItsWay);
}

TEST_F(NavigationAgentTest, PathPendingLastsFromSetDestinationUntilTheNextNavigationUpdate) {
  BakeWorld(navtest::WallScene());
  NavigationAgent& agent = Walker(Vec3(-5, 0, 0));
  StepFrame();
  agent.SetDestination(Vec3(5, 0, 0));
  EXPECT_TRUE(agent.pathPending());
  EXPECT_FALSE(agent.hasPath());
  // Infinity keeps a check such as remainingDistance below some limit from taking an unplanned
  // path for an arrival.
  EXPECT_EQ(agent.remainingDistance(), std::numeric_limits<float>::infinity());
  EXPECT_TRUE(agent.pathCorners().empty());
  StepFrame();
  EXPECT_FALSE(agent.pathPending());
  EXPECT_TRUE(agent.hasPath());
  // About 14.04 m; the tolerance also covers what the agent walks in this frame.
  EXPECT_NEAR(agent.remainingDistance(), navtest::AroundWallLength(0.5f), 0.5f);
  ASSERT_GE(agent.pathCorners().size(), 3u);
  EXPECT_LT(glm::distance(agent.pathCorners().front(), agent.GetNode().GetPosition()), 1e-3f);
}

TEST_F(NavigationAgentTest, AnAgentEnabledBeforeTheMeshExistsJoinsWhenItIsBuilt) {
  NavigationAgent& agent = Walker(Vec3(2, 0, 2));
  EXPECT_FALSE(agent.SetDestination(Vec3(4, 0, 4)));
  EXPECT_TRUE(Log().Has("not on a navigation mesh"));
  EXPECT_FALSE(agent.hasPath());
  EXPECT_FALSE(agent.isOnNavMesh());
  StepFrame();

  BakeWorld(navtest::OpenFloor());
  // No frame is stepped after the build, so building the mesh must itself take in the agents that
  // were waiting.
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_EQ(Navigation().GetCrowd()->AgentCount(), 1);
  ASSERT_TRUE(agent.SetDestination(Vec3(4, 0, 4)));
  EXPECT_TRUE(StepUntil(5.0f, [&] { return DistanceXZ(agent.GetNode().GetPosition(), Vec3(4, 0, 4)) <= 0.5f; }));
}

TEST_F(NavigationAgentTest, ANewMeshKeepsTheAgentsAndTheirDestinations) {
  BakeWorld(navtest::OpenFloor());
  NavigationAgent& agent = Walker(Vec3(-8, 0, 0));
  agent.SetDestination(Vec3(8, 0, 0));
  // Puts the agent on its way before the mesh is replaced. At 3.5 m/s it is at x = -4.5 at most,
  // still well short of where the new wall stands.
  StepSeconds(1.0);
  BakeWorld(navtest::WallScene());
  // Either state is accepted: the path may be planned again at once or at the next frame, but the
  // destination must not be lost.
  EXPECT_TRUE(agent.pathPending() || agent.hasPath());
  EXPECT_TRUE(StepUntil(15.0f, [&] { return DistanceXZ(agent.GetNode().GetPosition(), Vec3(8, 0, 0)) <= 0.5f; }));
}

TEST_F(NavigationAgentTest, AgentsPastTheCrowdsSizeGrowItAndEveryOneKeepsWalking) {
  // Room for two agents only, so the nine below must make the crowd grow while earlier ones
  // already have destinations.
  ASSERT_TRUE(Navigation().BuildMesh(navtest::OpenFloor(), {}, {}, engine::NavCrowdSettings{.maxAgents = 2}));
  std::vector<NavigationAgent*> walkers;
  for (int i = 0; i < 9; ++i) {
    // Starts and goals are 1 m apart in z, from -4 to 4, so the walkers go side by side and do not
    // compete for one goal.
    walkers.push_back(&Walker(Vec3(-8.0f, 0, -4.0f + static_cast<float>(i))));
    ASSERT_TRUE(walkers.back()->SetDestination(Vec3(8.0f, 0, -4.0f + static_cast<float>(i))));
  }
  EXPECT_GE(Navigation().GetCrowd()->Capacity(), 9);
  EXPECT_FALSE(Log().Has("crowd is full"));
  EXPECT_TRUE(StepUntil(15.0f, [&] {
    // True only in a frame where all walkers are on the mesh and at their goals together, so an
    // agent lost while the crowd grew would fail the test.
    for (NavigationAgent* walker : walkers) {
      if (!walker->isOnNavMesh()) return false;
      if (DistanceXZ(walker->GetNode().GetPosition(), walker->destination()) > 0.5f) return false;
    }
    return true;
  }));
}

TEST_F(NavigationAgentTest, MovingTheNodeByHandMovesTheAgentAndKeepsItsDestination) {
  BakeWorld(navtest::OpenFloor());
  NavigationAgent& agent = Walker(Vec3(-8, 0, -8));
  agent.SetDestination(Vec3(8, 0, 8));
  StepSeconds(0.5);
  // Only the node is moved, to 2 m from the goal.
  agent.GetNode().SetPosition(Vec3(6, 0, 8));
  StepFrame();
  EXPECT_LT(DistanceXZ(agent.GetNode().GetPosition(), Vec3(6, 0, 8)), 0.2f);
  EXPECT_TRUE(agent.hasPath());
  // The path has to start from the new place: from where the agent had walked to, more than 20 m
  // would remain.
  EXPECT_LT(agent.remainingDistance(), 2.5f);
  EXPECT_TRUE(StepUntil(3.0f, [&] { return DistanceXZ(agent.GetNode().GetPosition(), Vec3(8, 0, 8)) <= 0.5f; }));
}

TEST_F(NavigationAgentTest, WarpPlacesTheNodeAtOnceAndDropsThePath) {
  BakeWorld(navtest::OpenFloor());
  NavigationAgent& agent = Walker(Vec3(-8, 0, 0));
  agent.SetDestination(Vec3(8, 0, 0));
  StepSeconds(0.5);
  ASSERT_TRUE(agent.Warp(Vec3(3, 0.5f, 3)));
  EXPECT_LT(DistanceXZ(agent.GetNode().GetPosition(), Vec3(3, 0, 3)), 1e-3f);
  EXPECT_NEAR(agent.GetNode().GetPosition().y, 0.0f, 0.15f) << "warped onto the floor, not into the air";
  EXPECT_FALSE(agent.hasPath());
  // Gives a leftover destination time to pull the node away, which must not happen.
  StepSeconds(0.5);
  EXPECT_LT(DistanceXZ(agent.GetNode().GetPosition(), Vec3(3, 0, 3)), 1e-3f);
  // The floor ends at x = 15, so there is nothing near enough to warp onto.
  EXPECT_FALSE(agent.Warp(Vec3(50, 0, 0)));
}

TEST_F(NavigationAgentTest, FieldsSetByTheOwnerTakeEffectAtTheNextUpdate) {
  BakeWorld(navtest::OpenFloor());
  NavigationAgent& agent = Walker(Vec3(-12, 0, 0));
  agent.SetDestination(Vec3(12, 0, 0));
  // The stretch is long enough that braking does not blur the speeds: at most 7 m in these two
  // seconds and 7 m in the next leaves the agent at x = 2 or before, 10 m from its goal.
  StepSeconds(2.0);
  EXPECT_NEAR(glm::length(agent.velocity()), 3.5f, 0.1f);
  agent.speed = 7.0f;
  StepSeconds(1.0);
  EXPECT_NEAR(glm::length(agent.velocity()), 7.0f, 0.1f);

  agent.isStopped = true;
  StepSeconds(1.5);
  EXPECT_LT(glm::length(agent.velocity()), 0.05f);
  const Vec3 held = agent.GetNode().GetPosition();
  StepSeconds(0.5);
  EXPECT_LT(glm::distance(held, agent.GetNode().GetPosition()), 0.01f);
  // No new SetDestination follows, so stopping must have kept the destination.
  agent.isStopped = false;
  EXPECT_TRUE(StepUntil(10.0f, [&] { return DistanceXZ(agent.GetNode().GetPosition(), Vec3(12, 0, 0)) <= 0.5f; }));
}

TEST_F(NavigationAgentTest, DisablingOrDestroyingTheComponentTakesItsAgentOutOfTheCrowd) {
  BakeWorld(navtest::OpenFloor());
  NavigationAgent& agent = Walker(Vec3(0, 0, 0));
  NavigationAgent& other = Walker(Vec3(3, 0, 0));
  EXPECT_EQ(Navigation().GetCrowd()->AgentCount(), 2);
  agent.SetEnabled(false);
  EXPECT_EQ(Navigation().GetCrowd()->AgentCount(), 1);
  EXPECT_FALSE(agent.SetDestination(Vec3(5, 0, 5)));

  // Moved while out of the crowd, so on its return the agent must take the node's place and not
  // pull it back to the origin.
  agent.GetNode().SetPosition(Vec3(-4, 0, 0));
  agent.SetEnabled(true);
  EXPECT_EQ(Navigation().GetCrowd()->AgentCount(), 2);
  StepFrame();
  EXPECT_LT(DistanceXZ(agent.GetNode().GetPosition(), Vec3(-4, 0, 0)), 1e-3f);

  // Switching off the node must work like switching off the component.
  other.GetNode().SetActive(false);
  EXPECT_EQ(Navigation().GetCrowd()->AgentCount(), 1);
  World().Destroy(agent.GetNode());
  StepFrame();
  // The first count is the crowd's, the second the system's own. Both must be zero although the
  // other component still exists on its inactive node.
  EXPECT_EQ(Navigation().GetCrowd()->AgentCount(), 0);
  EXPECT_EQ(Navigation().AgentCount(), 0u);
}

TEST_F(NavigationAgentTest, TheHeadingIsKeptOnTheLastStretchSoTheOwnerMayTurnTheNode) {
  BakeWorld(navtest::OpenFloor());
  NavigationAgent& agent = Walker(Vec3(-6, 0, 0));
  agent.SetDestination(Vec3(0, 0, 0));
  // Stops while the agent still has up to 0.4 m to go. It walked along +x, a yaw of 90, so the 270
  // set below is the opposite of its way.
  ASSERT_TRUE(StepUntil(5.0f, [&] { return DistanceXZ(agent.GetNode().GetPosition(), Vec3(0, 0, 0)) <= 0.4f; }));
  // An owner turns it to face back down the line while it still creeps the last centimetres.
  agent.GetNode().SetEulerAngles(Vec3(0, 270, 0));
  // If the agent still steered the heading, a second would be enough to turn the node away from
  // 270.
  StepSeconds(1.0);
  EXPECT_NEAR(engine::EulerDegreesFromQuat(agent.GetNode().GetRotation()).y, 270.0f, 0.5f);
}

}  // namespace
