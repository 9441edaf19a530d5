#include "engine/nav/NavCrowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourProximityGrid.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshImpl.h"

namespace engine {
namespace {

constexpr int kMaxStraightPath = 256;
constexpr float kWideSearch = 4.0f;  // destinations: how much wider than the mesh's query box to look
constexpr unsigned char kSteering = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                                    DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
// Below this speed (squared, m²/s²) an agent counts as standing still.
constexpr float kStillSpeedSq = 1e-6f;
// More than any agent walks or is pushed in one update, in metres.
constexpr float kMoverMargin = 1.0f;
// An agent looks for a straighter way along its path (a raycast towards the corner after the next) on one
// update in this many, each on its own turn: at walking speed the way found is the same a few centimetres on.
constexpr std::uint32_t kShortcutPeriod = 4;
// Walkers sample velocities only when a neighbour is this close (metres, beyond both radii), or they would
// come this close within the sampling's own horizon plus this margin (seconds).
constexpr float kMeetClearance = 0.1f;
constexpr float kMeetHorizonMargin = 0.5f;

std::string Describe(const Vec3& p) {
  return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}

bool IsSearching(const dtCrowdAgent& agent) {
  const unsigned char s = agent.targetState;
  return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool IsStill(const dtCrowdAgent& agent) {
  return dtVlenSqr(agent.vel) < kStillSpeedSq && dtVlenSqr(agent.dvel) < kStillSpeedSq;
}

}  // namespace

struct NavCrowd::Impl {
  struct Slot {
    std::uint32_t generation = 1;
    bool alive = false;
    int crowdIndex = -1;
    std::uint32_t aliveIndex = 0;  // position in `alive`
    NavAgentParams params;
    dtCrowdAgentParams crowdParams{};
    Vec3 destination{0.0f};
    bool hasDestination = false;
    bool stopped = false;
    bool braking = false;          // the crowd sees a top speed of 0
    bool avoiding = true;          // the crowd samples velocities that keep clear of neighbours and walls
    bool shortcutting = true;      // the crowd looks for a straighter way along the path (see Update)
    bool neighboursKnown = false;  // the crowd's last update found the agent's neighbours
    bool resting = false;          // left out of the crowd's update (see Settled)
    Vec3 lastPosition{std::numeric_limits<float>::quiet_NaN()};  // after the last update
  };

  dtCrowd* crowd = nullptr;
  NavMesh::Impl* mesh = nullptr;
  std::vector<Slot> slots;
  std::vector<std::uint32_t> alive;
  std::vector<std::uint32_t> freeSlots;
  std::vector<std::uint32_t> settled;  // scratch of Update
  dtProximityGrid* movers = nullptr;   // agents that move or are about to, by slot, for the current Update
  std::uint32_t updates = 0;           // counts Updates, for the turns of the shortcut search
  float meetHorizon = 0.0f;            // seconds: how far ahead a walker looks for neighbours it would meet
  mutable std::vector<float> straight;

  ~Impl() {
    dtFreeProximityGrid(movers);
    dtFreeCrowd(crowd);
  }

  Slot& Get(NavAgentHandle h) {
    ENGINE_ASSERT(h.slot < slots.size() && slots[h.slot].alive && slots[h.slot].generation == h.generation,
                  "navigation agent handle is null or its agent was removed");
    return slots[h.slot];
  }
  const Slot& Get(NavAgentHandle h) const { return const_cast<Impl*>(this)->Get(h); }
  const dtCrowdAgent& Agent(const Slot& slot) const { return *crowd->getAgent(slot.crowdIndex); }
  dtCrowdAgent& EditableAgent(const Slot& slot) { return *crowd->getEditableAgent(slot.crowdIndex); }

  void FillCrowdParams(Slot& slot) {
    const NavAgentParams& p = slot.params;
    dtCrowdAgentParams& c = slot.crowdParams;
    c.radius = std::max(p.radius, 0.01f);
    c.height = std::max(p.height, 0.01f);
    c.maxAcceleration = std::max(p.acceleration, 0.0f);
    c.maxSpeed = slot.braking ? 0.0f : std::max(p.speed, 0.0f);
    c.collisionQueryRange = c.radius * 12.0f;
    c.pathOptimizationRange = c.radius * 30.0f;
    c.separationWeight = 2.0f;
    c.updateFlags = SteeringFlags(slot);
    c.obstacleAvoidanceType = 0;
    c.queryFilterType = 0;
    c.userData = nullptr;
  }

  // Places the agent in the crowd at `position` (already on the mesh, or not at all).
  void Place(Slot& slot, const Vec3& position) {
    slot.resting = false;
    slot.lastPosition = Vec3(std::numeric_limits<float>::quiet_NaN());
    slot.neighboursKnown = false;
    FillCrowdParams(slot);
    slot.crowdIndex = crowd->addAgent(Floats(position), &slot.crowdParams);
    ENGINE_ASSERT(slot.crowdIndex >= 0, "the crowd has fewer places than its slots");
  }

  bool HasPath(const Slot& slot) const {
    if (!slot.hasDestination) return false;
    const dtCrowdAgent& agent = Agent(slot);
    if (agent.state == DT_CROWDAGENT_STATE_INVALID) return false;
    if (IsSearching(agent) && !agent.targetReplan) return false;
    return agent.targetState != DT_CROWDAGENT_TARGET_NONE && agent.targetState != DT_CROWDAGENT_TARGET_FAILED &&
           agent.targetState != DT_CROWDAGENT_TARGET_VELOCITY;
  }

  // The end of the path lies among the next corners and is within the stopping distance.
  bool WithinStoppingDistance(const Slot& slot) const {
    if (slot.params.stoppingDistance <= 0.0f || !HasPath(slot)) return false;
    const dtCrowdAgent& agent = Agent(slot);
    if (agent.ncorners == 0) return true;  // standing on the end
    if ((agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END) == 0) return false;
    float distance = dtVdist(agent.npos, agent.cornerVerts);
    for (int i = 1; i < agent.ncorners && distance <= slot.params.stoppingDistance; ++i) {
      distance += dtVdist(&agent.cornerVerts[(i - 1) * 3], &agent.cornerVerts[i * 3]);
    }
    return distance <= slot.params.stoppingDistance;
  }

  void SetBraking(Slot& slot, bool braking) {
    if (slot.braking == braking) return;
    slot.braking = braking;
    slot.crowdParams.maxSpeed = braking ? 0.0f : std::max(slot.params.speed, 0.0f);
    crowd->updateAgentParameters(slot.crowdIndex, &slot.crowdParams);
  }

  // The agent stands where the last update left it with no wish to move: no path to search or follow (or it
  // brakes), no speed, no push since.
  bool Settled(const Slot& slot) const {
    const dtCrowdAgent& agent = Agent(slot);
    if (agent.state != DT_CROWDAGENT_STATE_WALKING && !slot.resting) return false;
    if (IsSearching(agent) || agent.targetReplan) return false;
    if (agent.targetState != DT_CROWDAGENT_TARGET_NONE && agent.targetState != DT_CROWDAGENT_TARGET_VALID)
      return false;
    if ((agent.ncorners > 0 && !slot.braking) || !IsStill(agent)) return false;
    return agent.npos[0] == slot.lastPosition.x && agent.npos[1] == slot.lastPosition.y &&
           agent.npos[2] == slot.lastPosition.z;
  }

  static unsigned char SteeringFlags(const Slot& slot) {
    unsigned char flags = kSteering;
    if (!slot.avoiding) flags &= ~DT_CROWD_OBSTACLE_AVOIDANCE;
    if (!slot.shortcutting) flags &= ~DT_CROWD_OPTIMIZE_VIS;
    return flags;
  }

  void SetSteering(Slot& slot, bool avoiding, bool shortcutting) {
    if (slot.avoiding == avoiding && slot.shortcutting == shortcutting) return;
    slot.avoiding = avoiding;
    slot.shortcutting = shortcutting;
    slot.crowdParams.updateFlags = SteeringFlags(slot);
    crowd->updateAgentParameters(slot.crowdIndex, &slot.crowdParams);
  }

  // The agent stood at the end of its path (or had none) after the last update and has asked for no other
  // since: it waits where it was sent, a queue's slot or a job's spot.
  bool Arrived(const Slot& slot) const {
    if (!slot.neighboursKnown) return false;
    const dtCrowdAgent& agent = Agent(slot);
    return agent.ncorners == 0 && !IsSearching(agent) && !agent.targetReplan;
  }

  void SetResting(Slot& slot, bool resting) {
    if (slot.resting == resting) return;
    slot.resting = resting;
    EditableAgent(slot).state = resting ? DT_CROWDAGENT_STATE_OFFMESH : DT_CROWDAGENT_STATE_WALKING;
  }

  // Resting leaves the agent's path as it is: it has none, or stands on the end of a complete one.
  bool MayRest(const Slot& slot) const {
    const dtCrowdAgent& agent = Agent(slot);
    if (agent.targetState == DT_CROWDAGENT_TARGET_NONE) return true;
    return agent.targetState == DT_CROWDAGENT_TARGET_VALID && agent.ncorners == 0 &&
           agent.corridor.getLastPoly() == agent.targetRef;
  }

  // What the crowd's update does for a walking agent's path even while it stands: its replan clock runs, and
  // with a path its topology clock too, and each update the agent whose topology clock is furthest past half
  // a second (the first in the crowd's order on a tie) has its path tidied. Resting agents keep their clocks
  // here; the one whose turn it is walks this update, so that the turn falls as it would have.
  void KeepPathUpkeep(float step) {
    constexpr float kTopologyPeriod = 0.5f;  // the crowd's own
    Slot* turn = nullptr;
    float turnTime = 0.0f;
    for (std::uint32_t index : alive) {
      Slot& slot = slots[index];
      const dtCrowdAgent& agent = Agent(slot);
      if (agent.state != DT_CROWDAGENT_STATE_WALKING && !slot.resting) continue;
      if (agent.targetState == DT_CROWDAGENT_TARGET_NONE || agent.targetState == DT_CROWDAGENT_TARGET_VELOCITY)
        continue;
      const float time = agent.topologyOptTime + step;
      if (time < kTopologyPeriod) continue;
      if (turn == nullptr || time > turnTime || (time == turnTime && slot.crowdIndex < turn->crowdIndex)) {
        turn = &slot;
        turnTime = time;
      }
    }
    if (turn != nullptr) SetResting(*turn, false);
    for (std::uint32_t index : settled) {
      Slot& slot = slots[index];
      if (!slot.resting) continue;
      dtCrowdAgent& agent = EditableAgent(slot);
      agent.targetReplanTime += step;
      if (agent.targetState != DT_CROWDAGENT_TARGET_NONE) agent.topologyOptTime += step;
    }
  }

  // Among the neighbours the crowd found for this agent in its last update (the agents within its query
  // range), one it is near or would meet within the sampling horizon, going on as it goes or as it last wished
  // to go. Without neighbours from the last update (it was placed or rested since), it may meet anyone.
  // An agent that has arrived overlooks neighbours that stand still (no speed, no wish to move): they cannot
  // run into it, and the crowd's separation and collisions settle any overlap between two standing agents.
  bool MayMeetNeighbour(const Slot& slot, bool arrived = false) const {
    if (!slot.neighboursKnown) return true;
    const dtCrowdAgent& agent = Agent(slot);
    for (int i = 0; i < agent.nneis; ++i) {
      const dtCrowdAgent* other = crowd->getAgent(agent.neis[i].idx);
      if (other == nullptr || !other->active) continue;  // removed since
      if (arrived && IsStill(*other)) continue;
      const float reach = agent.params.radius + other->params.radius + kMeetClearance;
      if (MeetsWithin(agent, *other, agent.vel, reach) || MeetsWithin(agent, *other, agent.dvel, reach)) return true;
    }
    return false;
  }

  // The agent walking at `velocity` comes within `reach` of `other` (which keeps its velocity) before the
  // horizon, or is within it now. Relative velocity as the crowd's sampling weighs it: twice the candidate
  // less both current velocities.
  bool MeetsWithin(const dtCrowdAgent& agent, const dtCrowdAgent& other, const float* velocity, float reach) const {
    const float px = other.npos[0] - agent.npos[0];
    const float pz = other.npos[2] - agent.npos[2];
    const float gap = px * px + pz * pz - reach * reach;
    if (gap <= 0.0f) return true;
    const float vx = 2.0f * velocity[0] - agent.vel[0] - other.vel[0];
    const float vz = 2.0f * velocity[2] - agent.vel[2] - other.vel[2];
    const float a = vx * vx + vz * vz;
    const float b = vx * px + vz * pz;
    if (a < 1e-6f || b <= 0.0f) return false;  // not closing in
    const float d = b * b - a * gap;
    if (d < 0.0f) return false;  // passes wide of it
    return (b - std::sqrt(d)) / a <= meetHorizon;
  }

  // The nearest open point of the mesh to `point`, searching the query box and then one kWideSearch times as
  // wide across; 0 when there is none.
  dtPolyRef NearestOpen(const Vec3& point, Vec3& onMesh) const {
    const dtPolyRef ref = mesh->NearestPoly(point, mesh->queryExtents, onMesh);
    if (ref != 0) return ref;
    const Vec3& e = mesh->queryExtents;
    return mesh->NearestPoly(point, Vec3(e.x * kWideSearch, e.y, e.z * kWideSearch), onMesh);
  }

  bool RequestDestination(Slot& slot, const Vec3& destination) {
    Vec3 onMesh;
    // Targets often stand inside what they belong to (a building's centre); walk to the nearest edge.
    const dtPolyRef ref = NearestOpen(destination, onMesh);
    if (ref == 0) {
      Log::Warning("nav", "destination " + Describe(destination) + " is not near the navigation mesh");
      return false;
    }
    crowd->requestMoveTarget(slot.crowdIndex, ref, Floats(onMesh));
    slot.destination = onMesh;
    slot.hasDestination = true;
    return true;
  }

  // A fresh agent in the same slot at `onMesh`: no path, velocity or neighbours (the crowd has no teleport).
  void Replace(Slot& slot, const Vec3& onMesh) {
    crowd->removeAgent(slot.crowdIndex);
    slot.hasDestination = false;
    slot.braking = slot.stopped;
    Place(slot, onMesh);
  }

  // The agent's path (or the polygon its destination lies on) crosses ground the filter no longer walks.
  bool PathCrossesClosed(const Slot& slot) const {
    const dtCrowdAgent& agent = Agent(slot);
    const dtNavMeshQuery& query = *crowd->getNavMeshQuery();
    const dtQueryFilter& filter = *crowd->getFilter(0);
    if (agent.targetRef != 0 && !query.isValidPolyRef(agent.targetRef, &filter)) return true;
    const dtPolyRef* path = agent.corridor.getPath();
    for (int i = 0; i < agent.corridor.getPathCount(); ++i) {
      if (!query.isValidPolyRef(path[i], &filter)) return true;
    }
    return false;
  }

  // Fills `straight` with the path from the agent to the end of its corridor; returns the point count.
  int StraightPath(const Slot& slot) const {
    const dtCrowdAgent& agent = Agent(slot);
    int count = 0;
    crowd->getNavMeshQuery()->findStraightPath(agent.npos, agent.corridor.getTarget(), agent.corridor.getPath(),
                                               agent.corridor.getPathCount(), straight.data(), nullptr, nullptr,
                                               &count, kMaxStraightPath);
    return count;
  }
};

NavCrowd::NavCrowd(NavMesh& mesh, const NavCrowdSettings& settings) : mesh_(mesh), impl_(std::make_unique<Impl>()) {
  const int capacity = std::max(settings.maxAgents, 1);
  impl_->mesh = &mesh.GetImpl();
  impl_->crowd = dtAllocCrowd();
  const bool ready = impl_->crowd != nullptr &&
                     impl_->crowd->init(capacity, std::max(settings.maxAgentRadius, 0.05f), impl_->mesh->mesh);
  ENGINE_ASSERT(ready, "could not set up the navigation crowd");
  // Steering quality: 45 velocity samples per agent, enough for dense crossings.
  dtObstacleAvoidanceParams avoidance = *impl_->crowd->getObstacleAvoidanceParams(0);
  avoidance.velBias = 0.5f;
  avoidance.adaptiveDivs = 7;
  avoidance.adaptiveRings = 2;
  avoidance.adaptiveDepth = 3;
  impl_->crowd->setObstacleAvoidanceParams(0, &avoidance);
  impl_->meetHorizon = avoidance.horizTime + kMeetHorizonMargin;
  UseWalkableFilter(*impl_->crowd->getEditableFilter(0));

  impl_->slots.resize(capacity);
  impl_->alive.reserve(capacity);
  impl_->freeSlots.reserve(capacity);
  for (int i = capacity - 1; i >= 0; --i) impl_->freeSlots.push_back(static_cast<std::uint32_t>(i));
  impl_->straight.resize(kMaxStraightPath * 3);
  impl_->settled.reserve(capacity);
  impl_->movers = dtAllocProximityGrid();
  const bool gridReady =
      impl_->movers != nullptr && impl_->movers->init(capacity * 4, std::max(settings.maxAgentRadius, 0.05f) * 3.0f);
  ENGINE_ASSERT(gridReady, "could not set up the navigation crowd");
}

NavCrowd::~NavCrowd() = default;

NavAgentHandle NavCrowd::AddAgent(const Vec3& position, const NavAgentParams& params) {
  if (impl_->freeSlots.empty()) {
    Log::Warning("nav", "navigation crowd is full (" + std::to_string(Capacity()) + " agents); agent not added");
    return {};
  }
  const std::uint32_t index = impl_->freeSlots.back();
  impl_->freeSlots.pop_back();
  Impl::Slot& slot = impl_->slots[index];
  const std::uint32_t generation = slot.generation;
  slot = Impl::Slot{};
  slot.generation = generation;
  slot.alive = true;
  slot.params = params;
  slot.aliveIndex = static_cast<std::uint32_t>(impl_->alive.size());
  impl_->alive.push_back(index);

  Vec3 onMesh = position;
  if (impl_->mesh->NearestPoly(position, impl_->mesh->queryExtents, onMesh) == 0) {
    Log::Warning("nav", "navigation agent at " + Describe(position) + " is not near the navigation mesh");
    onMesh = position;
  }
  impl_->Place(slot, onMesh);
  return {index, generation};
}

void NavCrowd::RemoveAgent(NavAgentHandle agent) {
  Impl::Slot& slot = impl_->Get(agent);
  impl_->crowd->removeAgent(slot.crowdIndex);
  const std::uint32_t last = impl_->alive.back();
  impl_->alive[slot.aliveIndex] = last;
  impl_->slots[last].aliveIndex = slot.aliveIndex;
  impl_->alive.pop_back();
  slot.alive = false;
  slot.crowdIndex = -1;
  ++slot.generation;
  if (slot.generation == 0) slot.generation = 1;  // 0 marks the null handle
  impl_->freeSlots.push_back(agent.slot);
}

bool NavCrowd::IsAlive(NavAgentHandle agent) const {
  return agent.slot < impl_->slots.size() && impl_->slots[agent.slot].alive &&
         impl_->slots[agent.slot].generation == agent.generation;
}

int NavCrowd::AgentCount() const { return static_cast<int>(impl_->alive.size()); }
int NavCrowd::Capacity() const { return static_cast<int>(impl_->slots.size()); }

const NavAgentParams& NavCrowd::GetParams(NavAgentHandle agent) const { return impl_->Get(agent).params; }

void NavCrowd::SetParams(NavAgentHandle agent, const NavAgentParams& params) {
  Impl::Slot& slot = impl_->Get(agent);
  slot.params = params;
  impl_->FillCrowdParams(slot);
  impl_->crowd->updateAgentParameters(slot.crowdIndex, &slot.crowdParams);
}

bool NavCrowd::SetDestination(NavAgentHandle agent, const Vec3& destination) {
  return impl_->RequestDestination(impl_->Get(agent), destination);
}

void NavCrowd::ResetPath(NavAgentHandle agent) {
  Impl::Slot& slot = impl_->Get(agent);
  impl_->crowd->resetMoveTarget(slot.crowdIndex);
  slot.hasDestination = false;
}

void NavCrowd::SetStopped(NavAgentHandle agent, bool stopped) {
  Impl::Slot& slot = impl_->Get(agent);
  slot.stopped = stopped;
  impl_->SetBraking(slot, stopped || impl_->WithinStoppingDistance(slot));
}

bool NavCrowd::IsStopped(NavAgentHandle agent) const { return impl_->Get(agent).stopped; }

bool NavCrowd::Warp(NavAgentHandle agent, const Vec3& position) {
  Impl::Slot& slot = impl_->Get(agent);
  Vec3 onMesh;
  if (impl_->mesh->NearestPoly(position, impl_->mesh->queryExtents, onMesh) == 0) {
    Log::Warning("nav", "cannot warp a navigation agent to " + Describe(position) + ": no navigation mesh near it");
    return false;
  }
  impl_->Replace(slot, onMesh);
  return true;
}

void NavCrowd::RecheckPaths() {
  Impl& impl = *impl_;
  const dtNavMeshQuery& query = *impl.crowd->getNavMeshQuery();
  const dtQueryFilter& filter = *impl.crowd->getFilter(0);
  for (std::uint32_t index : impl.alive) {
    Impl::Slot& slot = impl.slots[index];
    const dtCrowdAgent& agent = impl.Agent(slot);
    if (agent.state == DT_CROWDAGENT_STATE_INVALID) continue;
    if (!query.isValidPolyRef(agent.corridor.getFirstPoly(), &filter)) {
      // Standing where the ground closed: step to the nearest open spot, and go on from there.
      Vec3 onMesh;
      const Vec3 position = ToVec3(agent.npos);
      if (impl.NearestOpen(position, onMesh) == 0) {
        Log::Warning("nav", "navigation agent at " + Describe(position) +
                                " stands on closed ground with no open ground near");
        continue;
      }
      const bool hadDestination = slot.hasDestination;
      const Vec3 destination = slot.destination;
      impl.Replace(slot, onMesh);
      if (hadDestination) impl.RequestDestination(slot, destination);
      continue;
    }
    if (!slot.hasDestination || !impl.PathCrossesClosed(slot)) continue;
    // A replan: the agent follows its old path until the new one is found, so the path is not pending.
    impl.SetResting(slot, false);
    if (impl.RequestDestination(slot, slot.destination)) impl.EditableAgent(slot).targetReplan = true;
  }
}

bool NavCrowd::PathPending(NavAgentHandle agent) const {
  const Impl::Slot& slot = impl_->Get(agent);
  if (!slot.hasDestination) return false;
  const dtCrowdAgent& crowdAgent = impl_->Agent(slot);
  // The crowd searches from the next update on; a replan keeps following the old path, which stays usable.
  return IsSearching(crowdAgent) && !crowdAgent.targetReplan;
}

bool NavCrowd::HasPath(NavAgentHandle agent) const { return impl_->HasPath(impl_->Get(agent)); }

bool NavCrowd::IsPathPartial(NavAgentHandle agent) const {
  const Impl::Slot& slot = impl_->Get(agent);
  if (!impl_->HasPath(slot)) return false;
  const dtCrowdAgent& crowdAgent = impl_->Agent(slot);
  return crowdAgent.corridor.getLastPoly() != crowdAgent.targetRef;
}

Vec3 NavCrowd::GetDestination(NavAgentHandle agent) const {
  const Impl::Slot& slot = impl_->Get(agent);
  return slot.hasDestination ? slot.destination : ToVec3(impl_->Agent(slot).npos);
}

void NavCrowd::GetPathCorners(NavAgentHandle agent, std::vector<Vec3>& out) const {
  out.clear();
  const Impl::Slot& slot = impl_->Get(agent);
  if (!impl_->HasPath(slot)) return;
  const int count = impl_->StraightPath(slot);
  for (int i = 0; i < count; ++i) out.push_back(ToVec3(&impl_->straight[i * 3]));
}

float NavCrowd::RemainingDistance(NavAgentHandle agent) const {
  const Impl::Slot& slot = impl_->Get(agent);
  if (!impl_->HasPath(slot)) return std::numeric_limits<float>::infinity();
  const int count = impl_->StraightPath(slot);
  float distance = 0.0f;
  for (int i = 1; i < count; ++i) distance += dtVdist(&impl_->straight[(i - 1) * 3], &impl_->straight[i * 3]);
  return distance;
}

Vec3 NavCrowd::GetPosition(NavAgentHandle agent) const { return ToVec3(impl_->Agent(impl_->Get(agent)).npos); }
Vec3 NavCrowd::GetVelocity(NavAgentHandle agent) const { return ToVec3(impl_->Agent(impl_->Get(agent)).vel); }
Vec3 NavCrowd::GetDesiredVelocity(NavAgentHandle agent) const {
  return ToVec3(impl_->Agent(impl_->Get(agent)).dvel);
}

bool NavCrowd::IsOnNavMesh(NavAgentHandle agent) const {
  return impl_->Agent(impl_->Get(agent)).state != DT_CROWDAGENT_STATE_INVALID;
}

// Velocity sampling is most of the crowd's update, and most agents most of the time need none of it:
// - a braking agent can only choose to stand (its top speed is 0), whatever it samples;
// - a settled agent with no agent moving within its query range (plus what anyone walks in a frame) would
//   choose to stand too: staying scores best when nothing it sees moves. It also rests, unless it still has a
//   path to walk: the crowd counts it as on an off-mesh link, which its update leaves alone (no steering, no
//   moving, no collisions), while others still find it as a neighbour. It wakes before the first update that
//   could move it, and its path clocks are kept (KeepPathUpkeep).
// So for these the crowd steps to the same result as it would with every agent sampling.
// A walking agent samples only when it may meet a neighbour (MayMeetNeighbour). Otherwise sampling would at
// best find the velocity its path asks for, which it then walks: the sampling's score prefers that velocity
// unless a candidate runs into something; neighbours that are not closing in only tilt the choice a little to
// one side, and walls do not matter to an agent on its path, as the mesh keeps an agent's radius from them.
// An agent that has arrived (it stands at the end of its path: a queue's slot or gathering point, a job's
// spot) overlooks neighbours that stand still too, and steps aside only for one that moves: agents waiting
// packed together (newcomers gathering before a queue, a crew at one job) no longer sample for each other.
void NavCrowd::Update(float dt) {
  Impl& impl = *impl_;
  impl.settled.clear();
  impl.movers->clear();
  float moverRange = 0.0f;  // the widest query range of the movers: they must not find a resting agent
  const auto shortcutTurn = [&](std::uint32_t index) { return (impl.updates + index) % kShortcutPeriod == 0; };
  for (std::uint32_t index : impl.alive) {
    Impl::Slot& slot = impl.slots[index];
    impl.SetBraking(slot, slot.stopped || impl.WithinStoppingDistance(slot));
    if (impl.Settled(slot)) {
      impl.settled.push_back(index);
      continue;
    }
    impl.SetResting(slot, false);
    const bool avoiding = !slot.braking && impl.MayMeetNeighbour(slot, impl.Arrived(slot));
    impl.SetSteering(slot, avoiding, shortcutTurn(index));
    const dtCrowdAgent& agent = impl.Agent(slot);
    if (agent.state != DT_CROWDAGENT_STATE_WALKING) continue;
    const float r = agent.params.radius;
    moverRange = std::max(moverRange, agent.params.collisionQueryRange);
    impl.movers->addItem(static_cast<unsigned short>(index), agent.npos[0] - r, agent.npos[2] - r, agent.npos[0] + r,
                         agent.npos[2] + r);
  }
  for (std::uint32_t index : impl.settled) {
    Impl::Slot& slot = impl.slots[index];
    const dtCrowdAgent& agent = impl.Agent(slot);
    const float range = std::max(agent.params.collisionQueryRange, moverRange) + kMoverMargin;
    unsigned short near = 0;
    const bool moverNear = impl.movers->queryItems(agent.npos[0] - range, agent.npos[2] - range,
                                                   agent.npos[0] + range, agent.npos[2] + range, &near, 1) > 0;
    impl.SetResting(slot, !moverNear && impl.MayRest(slot));
    const bool avoiding = moverNear && !slot.braking && impl.MayMeetNeighbour(slot, impl.Arrived(slot));
    impl.SetSteering(slot, avoiding, shortcutTurn(index));
  }
  ++impl.updates;
  const float step = std::max(dt, 0.0f);
  impl.KeepPathUpkeep(step);
  impl.crowd->update(step, nullptr);
  for (std::uint32_t index : impl.alive) {
    Impl::Slot& slot = impl.slots[index];
    const dtCrowdAgent& agent = impl.Agent(slot);
    slot.lastPosition = ToVec3(agent.npos);
    slot.neighboursKnown = agent.state == DT_CROWDAGENT_STATE_WALKING;  // the crowd looked for them
  }
}

}  // namespace engine
