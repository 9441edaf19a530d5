// PhysicsWorld: moving bodies out of solids that appear around them (see PhysicsWorld.h).
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

constexpr float kRingStep = 0.25f;  // metres between the rings of spots tried
constexpr int kMaxSpotsPerRing = 96;

// Takes the shape by value and returns the shifted copy, so a spot can be tried without touching
// the node, the slot or the grid.
WorldShape Moved(WorldShape shape, const Vec3& offset) {
  shape.p0 += offset;
  shape.p1 += offset;
  return shape;
}

Aabb Moved(Aabb box, const Vec3& offset) {
  box.min += offset;
  box.max += offset;
  return box;
}

}  // namespace

// Tests the body's solid colliders, shifted by offset, against the stored shapes of everything
// outside the body, and stops at the first overlap. Only when it returns true does it write away:
// the normal of that one overlap, not of the deepest, or zero when Separate finds none. Callers
// must therefore preset away themselves.
bool PhysicsWorld::Blocked(std::int32_t body, const Vec3& offset, Vec3* away) {
  for (const std::uint32_t ci : bodies_[static_cast<std::size_t>(body)].colliders) {
    const ColliderSlot& mine = slots_[ci];
    if (mine.trigger) continue;
    const WorldShape shape = Moved(mine.shape, offset);
    clearanceCandidates_.clear();
    grid_.Query(Moved(mine.bounds, offset), clearanceCandidates_);
    for (const std::uint32_t oi : clearanceCandidates_) {
      const ColliderSlot& other = slots_[oi];
      if (other.state != SlotState::Live || other.trigger || other.body == body || !Interact(mine, other)) continue;
      if (!ShapesOverlap(shape, other.shape)) continue;
      if (away != nullptr) {
        const std::optional<Separation> sep = Separate(shape, other.shape);
        *away = sep ? sep->normal : Vec3(0.0f);
      }
      return true;
    }
  }
  return false;
}

// Also returns nullopt for a body that has not joined the physics world, and the present position
// when the body already stands clear there.
std::optional<Vec3> PhysicsWorld::FindClearSpot(const PhysicsBody& body, float reach) {
  SyncTransforms();
  if (body.slot_ < 0) return std::nullopt;
  const std::int32_t index = body.slot_;
  const Vec3 from = bodies_[static_cast<std::size_t>(index)].node->GetPosition();
  auto clear = [&](const Vec3& offset) {
    return !Blocked(index, offset, nullptr) && (!groundTest_ || groundTest_(from + offset));
  };
  Vec3 away(0.0f);
  if (!Blocked(index, Vec3(0.0f), &away) && (!groundTest_ || groundTest_(from))) return from;
  // Begin each ring on the side the solid would push the body to, then alternate around it.
  const float start = (away.x != 0.0f || away.z != 0.0f) ? std::atan2(away.z, away.x) : 0.0f;
  // The small tolerance still admits a ring that rounding puts just past reach. A reach well below
  // 0.25 leaves no ring to try, so only the present position counts.
  for (float radius = kRingStep; radius <= reach + 1e-4f; radius += kRingStep) {
    // Aims at one spot per 0.25 m of circumference: radius 0.25 gives 7, raised to 8, and radius 1
    // gives 26. From radius 4 (101) the cap of 96 holds, so at 12 m the spots lie about 0.79 m
    // apart.
    const int spots = std::clamp(static_cast<int>(std::ceil(6.2831853f * radius / kRingStep)), 8, kMaxSpotsPerRing);
    const float step = 6.2831853f / static_cast<float>(spots);
    for (int k = 0; k < spots; ++k) {
      // For k = 0, 1, 2, 3, 4 the turn is 0, -1, 1, -2, 2, so the spots fan out evenly from the
      // starting side.
      const float turn = static_cast<float>((k + 1) / 2) * ((k % 2 == 0) ? 1.0f : -1.0f);
      const float angle = start + turn * step;
      const Vec3 offset(std::cos(angle) * radius, 0.0f, std::sin(angle) * radius);
      if (clear(offset)) return from + offset;
    }
  }
  return std::nullopt;
}

void PhysicsWorld::ClearArrivals() {
  if (arrivals_.empty()) return;
  // Bodies that came into the world this step themselves meet what they overlap as before, by the push-out:
  // only a body already standing there is swallowed by a solid that appears.
  arrivedBodies_.clear();
  for (const auto& [index, id] : arrivals_) {
    // The slot may have been freed and given to another collider since it was noted; comparing the
    // id drops such stale entries.
    const ColliderSlot& slot = slots_[index];
    if (slot.state == SlotState::Live && slot.id == id && slot.body >= 0) arrivedBodies_.push_back(slot.body);
  }
  auto arrived = [this](std::int32_t body) {
    return std::find(arrivedBodies_.begin(), arrivedBodies_.end(), body) != arrivedBodies_.end();
  };
  auto dynamic = [this](std::int32_t body) {
    // Scene colliders have body -1 and count as not dynamic, like those of kinematic bodies.
    const PhysicsBody* b = body >= 0 ? bodies_[static_cast<std::size_t>(body)].body : nullptr;
    return b != nullptr && !b->kinematic_;
  };
  arrivedOn_.clear();
  for (const auto& [index, id] : arrivals_) {
    const ColliderSlot& slot = slots_[index];
    if (slot.state != SlotState::Live || slot.id != id || slot.trigger || dynamic(slot.body)) continue;
    clearanceCandidates_.clear();
    grid_.Query(slot.bounds, clearanceCandidates_);
    for (const std::uint32_t oi : clearanceCandidates_) {
      const ColliderSlot& other = slots_[oi];
      if (other.state != SlotState::Live || other.trigger || other.body == slot.body || !dynamic(other.body))
        continue;
      if (arrived(other.body) || !Interact(slot, other) || !ShapesOverlap(slot.shape, other.shape)) continue;
      // A body under several new solids is listed once, so it is moved once.
      if (std::find(arrivedOn_.begin(), arrivedOn_.end(), other.body) == arrivedOn_.end())
        arrivedOn_.push_back(other.body);
    }
  }
  arrivals_.clear();
  for (const std::int32_t body : arrivedOn_) {
    if (!Blocked(body, Vec3(0.0f), nullptr)) continue;
    BodySlot& slot = bodies_[static_cast<std::size_t>(body)];
    if (const std::optional<Vec3> spot = FindClearSpot(*slot.body)) {
      slot.node->SetPosition(*spot);
      // ResolveSolids reads the stored shapes without syncing, so the new place must be filed
      // before it runs.
      RefreshBody(body);
    } else {
      Log::Warning("physics", "no clear spot within " + std::to_string(static_cast<int>(kClearanceReach)) +
                                  " m for " + slot.node->GetName() + " inside a solid that appeared around it");
    }
  }
}

}  // namespace engine
