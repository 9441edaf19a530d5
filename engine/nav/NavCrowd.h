#pragma once
// Agents walking on one NavMesh, steered together so that they avoid each other (DetourCrowd underneath).
//
// Callers hold NavAgentHandles: a slot and a generation, so a handle to a removed agent is recognised (using
// one is a programming error; IsAlive tells). The crowd keeps a reference to its mesh: the mesh must outlive
// it. All storage is sized at construction; adding past the capacity is refused with a log line.
//
// Destinations: SetDestination takes effect at the next Update. PathPending is true from SetDestination until
// an Update has found the agent's path (the next one, unless the crowd's path queue is busy with many long
// paths). Units: metres, seconds, metres per second; angular speed in degrees per second.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMesh.h"

namespace engine {

struct NavAgentHandle {
  std::uint32_t slot = 0xffffffffu;
  std::uint32_t generation = 0;

  explicit operator bool() const { return generation != 0; }
  friend bool operator==(NavAgentHandle, NavAgentHandle) = default;
};

struct NavAgentParams {
  float speed = 3.5f;           // top speed
  float acceleration = 8.0f;    // how fast the speed may change
  float angularSpeed = 120.0f;  // for the owner that turns its node towards the velocity; the crowd ignores it
  float radius = 0.5f;          // for avoiding other agents
  float height = 2.0f;
  float stoppingDistance = 0.0f;  // brakes once the end of the path is this close

  friend bool operator==(const NavAgentParams&, const NavAgentParams&) = default;
};

struct NavCrowdSettings {
  int maxAgents = 128;
  float maxAgentRadius = 1.0f;  // sizes the neighbour grid; larger agents work, a little slower
};

class NavCrowd {
 public:
  explicit NavCrowd(NavMesh& mesh, const NavCrowdSettings& settings = {});
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  // Puts the agent on the mesh near `position`. Off the mesh it is added but stands still
  // (IsOnNavMesh false) until warped. A null handle when the crowd is full.
  NavAgentHandle AddAgent(const Vec3& position, const NavAgentParams& params = {});
  void RemoveAgent(NavAgentHandle agent);
  bool IsAlive(NavAgentHandle agent) const;
  int AgentCount() const;
  int Capacity() const;

  const NavAgentParams& GetParams(NavAgentHandle agent) const;
  void SetParams(NavAgentHandle agent, const NavAgentParams& params);

  // The destination is moved to the nearest point of the mesh (searching the mesh's query extents, then four
  // times as wide across). False, with a log line, when there is no mesh near it; the agent then keeps its
  // current path.
  bool SetDestination(NavAgentHandle agent, const Vec3& destination);
  // Forgets the path; the agent brakes to a stop.
  void ResetPath(NavAgentHandle agent);
  // A stopped agent brakes and stands, keeping its path; unstopping resumes it.
  void SetStopped(NavAgentHandle agent, bool stopped);
  bool IsStopped(NavAgentHandle agent) const;
  // Moves the agent at once (onto the mesh near `position`) and forgets its path and velocity. False, with
  // a log line, when there is no mesh near `position`; the agent then stays where it was.
  bool Warp(NavAgentHandle agent, const Vec3& position);

  // After polygons of the mesh were closed (NavMesh::SetFootprintBlocked): an agent standing on closed
  // ground moves to the nearest open spot (searching as wide as for destinations) and keeps its destination;
  // an agent whose path or destination crosses closed ground looks for a new way at the next update,
  // following the old one meanwhile (its path is not pending). Agents elsewhere are left as they are.
  void RecheckPaths();

  bool PathPending(NavAgentHandle agent) const;
  // A path is known (not pending) and being followed; also while stopped or braking at the end.
  bool HasPath(NavAgentHandle agent) const;
  // The known path does not reach the destination (it ends as close as the mesh allows).
  bool IsPathPartial(NavAgentHandle agent) const;
  // The destination as moved onto the mesh (the agent's position when it has none).
  Vec3 GetDestination(NavAgentHandle agent) const;
  // The agent's position, then the path's turning points, then its end. Empty without a path.
  // Clears and fills `out`; reuse the vector to avoid allocation.
  void GetPathCorners(NavAgentHandle agent, std::vector<Vec3>& out) const;
  // Length of the path from the agent to its end; infinity while pending or without a path.
  float RemainingDistance(NavAgentHandle agent) const;

  Vec3 GetPosition(NavAgentHandle agent) const;
  Vec3 GetVelocity(NavAgentHandle agent) const;
  // Where the agent would like to go, at what speed, before it makes way for others; it slows down over
  // the last two radii of a path and is zero while braking.
  Vec3 GetDesiredVelocity(NavAgentHandle agent) const;
  bool IsOnNavMesh(NavAgentHandle agent) const;

  void Update(float dt);

  NavMesh& GetMesh() const { return mesh_; }

 private:
  struct Impl;
  NavMesh& mesh_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
