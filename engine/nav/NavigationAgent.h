#pragma once
// NavigationAgent: walks its node over the world's navigation mesh. While the component is enabled on an
// active node it has an agent in the world's NavigationSystem crowd; every frame, at the navigation stage,
// the crowd moves the agent and the node follows it (position, and heading towards the velocity).
//
// The fields are read at each navigation update, so setting `speed` or `isStopped` takes effect there.
// SetDestination is asked at once: pathPending is true from it until the navigation update that finds the
// path. Moving the node by hand (a spawn, a teleport) moves the agent with it at the next update, as Warp
// does, keeping its destination. Without a mesh (or while disabled) the agent stands still: SetDestination
// logs and returns false, hasPath is false and remainingDistance infinite.
// Units: metres, seconds; angularSpeed in degrees per second.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/NavCrowd.h"

namespace engine {

class NavigationSystem;
class TypeRegistry;

class NavigationAgent : public Component {
 public:
  static void Register(TypeRegistry& types);  // the public settings below, by their names

  float speed = 3.5f;
  float acceleration = 8.0f;
  float angularSpeed = 120.0f;
  float radius = 0.5f;
  float height = 2.0f;
  float stoppingDistance = 0.0f;
  bool isStopped = false;
  bool updateRotation = true;

  ~NavigationAgent() override;

  bool SetDestination(const Vec3& target);
  // Drops the path; the agent brakes to a stop.
  void ResetPath();
  // Moves agent and node at once onto the mesh near `position`, dropping the path. False when no mesh is
  // near (nothing moves).
  bool Warp(const Vec3& position);

  bool pathPending() const;
  bool hasPath() const;
  float remainingDistance() const;
  Vec3 velocity() const;
  Vec3 destination() const;
  bool isOnNavMesh() const;
  // The agent's position, the turning points, then the end of the path; empty without a path.
  // Refreshed on each call; the reference stays valid until the next call.
  const std::vector<Vec3>& pathCorners() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationSystem;

  void Join(NavCrowd& crowd);
  void Leave();
  void BeforeCrowdUpdate();
  void AfterCrowdUpdate(float dt);
  NavAgentParams CurrentParams() const;

  NavigationSystem* system_ = nullptr;
  NavCrowd* crowd_ = nullptr;
  NavAgentHandle handle_;
  NavAgentParams sentParams_;
  bool sentStopped_ = false;
  Vec3 lastWrittenPosition_{0.0f};
  mutable std::vector<Vec3> corners_;
};

}  // namespace engine
