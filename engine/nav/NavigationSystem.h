#pragma once
// The navigation of one world: its mesh, the crowd on it and the NavigationAgent components walking there.
// Made on first use by World::GetSystem<NavigationSystem>(); the world owns it. The scene's loader builds
// the mesh once the walkable surfaces and obstacles are known; agents enabled before that join the crowd
// then. Runs at the navigation stage of the frame, after animation.
//
// The crowd has no ceiling a scene can reach: it starts with room for twice the agents enabled when the mesh
// is set (at least the settings' count), and an agent enabled when it is full doubles it — the crowd is made
// again at the new size with every agent where its node stands, keeping its destination.
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class NavigationAgent;
class World;

class NavigationSystem final : public WorldSystem {
 public:
  static constexpr int kOrderInStage = 100;

  explicit NavigationSystem(World& world);
  ~NavigationSystem() override;
  NavigationSystem(const NavigationSystem&) = delete;
  NavigationSystem& operator=(const NavigationSystem&) = delete;

  // Builds the mesh (or loads it from `cacheDir`) and makes it the world's. False, with a log line, when the
  // build fails; the old mesh then stays.
  bool BuildMesh(const NavBuildInput& input, const NavBuildSettings& settings,
                 const std::filesystem::path& cacheDir = {}, const NavCrowdSettings& crowd = {});
  // Replaces the mesh and the crowd. Every enabled agent is put on the new mesh where its node stands and
  // keeps its destination.
  void SetMesh(std::unique_ptr<NavMesh> mesh, const NavCrowdSettings& crowd = {});
  NavMesh* GetMesh() const { return mesh_.get(); }
  // Closes or opens a footprint of the mesh (NavBuildInput::footprints) at once for every query; at the next
  // navigation update, agents on ground closed since the last one step off it and agents whose way crosses it
  // find another (NavCrowd::RecheckPaths). False when nothing changed or there is no such footprint.
  bool SetFootprintBlocked(int footprint, bool blocked);
  NavCrowd* GetCrowd() const { return crowd_.get(); }
  std::size_t AgentCount() const { return agents_.size(); }

  bool RunsAt(FrameStage stage) const override { return stage == FrameStage::AnimationAndNavigation; }
  void Step(FrameStage stage, float dt) override;
  int OrderInStage() const override { return kOrderInStage; }

 private:
  friend class NavigationAgent;
  void Register(NavigationAgent& agent);
  void Unregister(NavigationAgent& agent);
  // Makes the crowd again with room for `capacity` agents and puts every registered agent on it.
  void RebuildCrowd(int capacity);

  std::vector<NavigationAgent*> agents_;  // enabled agents; each removes itself when disabled or destroyed
  std::unique_ptr<NavMesh> mesh_;
  std::unique_ptr<NavCrowd> crowd_;  // declared after the mesh: goes first
  NavCrowdSettings crowdSettings_;
  bool closedSinceUpdate_ = false;  // a footprint closed since the last navigation update
};

}  // namespace engine
