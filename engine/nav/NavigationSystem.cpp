/*
 * Keeps the enabled agents, the mesh and the crowd together. Agents may register before a mesh
 * exists; they join once SetMesh makes a crowd. A new mesh and a full crowd both go through
 * RebuildCrowd, which moves the registered agents over. Step then runs the agents' and the crowd's
 * updates in a fixed order.
 */
#include "engine/nav/NavigationSystem.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavigationAgent.h"

namespace engine {

NavigationSystem::NavigationSystem(World&) {}

// Runs while crowd_ still exists, so agents can leave it; clearing system_ keeps them from
// pointing at a destroyed system.
NavigationSystem::~NavigationSystem() {
  for (NavigationAgent* agent : agents_) {
    agent->Leave();
    agent->system_ = nullptr;
  }
}

bool NavigationSystem::BuildMesh(const NavBuildInput& input, const NavBuildSettings& settings,
                                 const std::filesystem::path& cacheDir, const NavCrowdSettings& crowd) {
  auto mesh = NavMeshBuilder::Build(input, settings, cacheDir);
  if (!mesh) return false;
  SetMesh(std::move(mesh), crowd);
  return true;
}

void NavigationSystem::SetMesh(std::unique_ptr<NavMesh> mesh, const NavCrowdSettings& crowd) {
  crowdSettings_ = crowd;
  mesh_ = std::move(mesh);
  // With maxAgents 50, 30 agents get room for 60, while 10 agents get 50.
  RebuildCrowd(std::max<int>(crowd.maxAgents, static_cast<int>(agents_.size()) * 2));
}

void NavigationSystem::RebuildCrowd(int capacity) {
  std::vector<Vec3> destinations;
  std::vector<bool> hadDestination;
  destinations.reserve(agents_.size());
  hadDestination.reserve(agents_.size());
  for (NavigationAgent* agent : agents_) {
    // Read before Leave, because an agent off the crowd reports no path.
    hadDestination.push_back(agent->hasPath() || agent->pathPending());
    destinations.push_back(agent->destination());
    agent->Leave();
  }
  crowd_.reset();
  if (!mesh_) return;
  NavCrowdSettings sized = crowdSettings_;
  sized.maxAgents = capacity;
  crowd_ = std::make_unique<NavCrowd>(*mesh_, sized);
  for (std::size_t i = 0; i < agents_.size(); ++i) {
    agents_[i]->Join(*crowd_);
    // Agents that had no destination stay idle.
    if (hadDestination[i]) agents_[i]->SetDestination(destinations[i]);
  }
}

bool NavigationSystem::SetFootprintBlocked(int footprint, bool blocked) {
  if (!mesh_ || !mesh_->SetFootprintBlocked(footprint, blocked)) return false;
  // Only closing can cut an existing path, so opening requests no recheck.
  if (blocked) closedSinceUpdate_ = true;
  return true;
}

void NavigationSystem::Step(FrameStage, float dt) {
  if (!crowd_) return;
  if (closedSinceUpdate_) {
    closedSinceUpdate_ = false;
    crowd_->RecheckPaths();
  }
  // Agents run no game code here, so the list cannot change during these walks.
  for (NavigationAgent* agent : agents_) agent->BeforeCrowdUpdate();
  crowd_->Update(dt);
  for (NavigationAgent* agent : agents_) agent->AfterCrowdUpdate(dt);
}

void NavigationSystem::Register(NavigationAgent& agent) {
  ENGINE_ASSERT(std::find(agents_.begin(), agents_.end(), &agent) == agents_.end(), "agent registered twice");
  // Grows before the agent enters agents_; otherwise RebuildCrowd would join it and the Join below
  // would do so again.
  if (crowd_ && crowd_->AgentCount() >= crowd_->Capacity()) RebuildCrowd(crowd_->Capacity() * 2);
  agents_.push_back(&agent);
  if (crowd_) agent.Join(*crowd_);
}

void NavigationSystem::Unregister(NavigationAgent& agent) {
  agent.Leave();
  // Order is not kept: removing B from A, B, C, D leaves A, D, C.
  const auto it = std::find(agents_.begin(), agents_.end(), &agent);
  if (it == agents_.end()) return;
  *it = agents_.back();
  agents_.pop_back();
}

}  // namespace engine
