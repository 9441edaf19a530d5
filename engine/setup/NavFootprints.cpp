/*
 * Closes navigation footprints while the solids planned for them stand in physics.
 * AddPlannedSolids collects the shapes, FootprintOf turns one into obstacles, and
 * WatchPlannedSolids counts the matching colliders as they join and leave. A solid's index in the
 * vector is also its footprint number in the NavigationSystem, so both must keep the same order.
 */
#include "engine/setup/NavFootprints.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/setup/NavShapes.h"

namespace engine {
namespace {

// A body on an ancestor counts too, because it carries the nodes below it.
bool Moves(const SceneNode& node) {
  for (const SceneNode* n = &node; n != nullptr; n = n->GetParent()) {
    if (n->GetComponent<PhysicsBody>() != nullptr) return true;
  }
  return false;
}

// The largest difference among the six corner coordinates decides, so different shapes with equal
// bounding boxes match as well.
bool SameBounds(const Aabb& a, const Aabb& b) {
  const Vec3 low = glm::abs(a.min - b.min), high = glm::abs(a.max - b.max);
  return std::max({low.x, low.y, low.z, high.x, high.y, high.z}) <= kPlannedSolidTolerance;
}

// Counts, for each planned solid, the solid colliders of its shape now in physics; a footprint is closed
// while its count is above zero. Event driven: nothing runs while no solid collider joins or leaves.
class PlannedSolidWatch {
 public:
  PlannedSolidWatch(NavigationSystem& navigation, const std::vector<WorldShape>& solids) : navigation_(navigation) {
    bounds_.reserve(solids.size());
    for (const WorldShape& solid : solids) bounds_.push_back(BoundsOf(solid));
    standing_.assign(solids.size(), 0);
  }

  void Joined(const Collider& collider) {
    const Aabb bounds = collider.GetBounds();
    const ObjectId id = collider.GetObjectId();
    // The loop goes on after a match, since planned solids with the same bounds each need their
    // own count.
    for (std::size_t i = 0; i < bounds_.size(); ++i) {
      if (!SameBounds(bounds, bounds_[i])) continue;
      matched_.emplace_back(id, i);
      // Only the step from 0 to 1 blocks. With two colliders on one solid, the first to leave
      // brings the count to 1 and the footprint stays blocked.
      if (standing_[i]++ == 0) navigation_.SetFootprintBlocked(static_cast<int>(i), true);
    }
  }

  void Left(const Collider& collider) {
    const ObjectId id = collider.GetObjectId();
    // Works from the recorded matches and not from the bounds, so a collider that has moved since
    // it joined still releases the right solid.
    for (std::size_t k = 0; k < matched_.size();) {
      if (matched_[k].first != id) {
        ++k;
        continue;
      }
      const std::size_t i = matched_[k].second;
      if (--standing_[i] == 0) navigation_.SetFootprintBlocked(static_cast<int>(i), false);
      // The last pair moves into slot k and has not been looked at yet, so k does not advance.
      matched_[k] = matched_.back();
      matched_.pop_back();
    }
  }

 private:
  NavigationSystem& navigation_;
  std::vector<Aabb> bounds_;
  std::vector<int> standing_;
  std::vector<std::pair<ObjectId, std::size_t>> matched_;  // colliders counted, and for which solid
};

}  // namespace

std::size_t AddPlannedSolids(const SceneNode& root, const Mat4& parentToWorld, std::vector<WorldShape>& out) {
  std::size_t added = 0;
  const_cast<SceneNode&>(root).Walk([&](SceneNode& node) {
    // Skips this node only; the nodes below it fail the same test through their ancestors.
    if (Moves(node)) return;
    const Mat4 localToWorld = parentToWorld * node.GetLocalToWorld();
    for (std::size_t i = 0; i < node.GetComponentCount(); ++i) {
      const auto* collider = dynamic_cast<const Collider*>(&node.GetComponentAt(i));
      // Whether the collider is enabled is not asked here, so a solid can be planned before it
      // stands.
      if (collider == nullptr || collider->IsTrigger()) continue;
      out.push_back(collider->GetWorldShapeAt(localToWorld));
      ++added;
    }
  });
  return added;
}

NavFootprint FootprintOf(const WorldShape& solid) {
  NavFootprint footprint;
  AddShapeObstacle(solid, footprint.boxes, footprint.cylinders);
  return footprint;
}

void WatchPlannedSolids(World& world, std::vector<WorldShape> solids) {
  NavigationSystem& navigation = world.GetSystem<NavigationSystem>();
  PhysicsWorld& physics = world.GetSystem<PhysicsWorld>();
  // Both systems belong to the world and end with it; the watcher is only called while physics runs.
  auto watch = std::make_shared<PlannedSolidWatch>(navigation, solids);
  physics.SetSolidWatcher([watch](const Collider& collider, bool joined) {
    if (joined) {
      watch->Joined(collider);
    } else {
      watch->Left(collider);
    }
  });
  std::vector<Collider*> live;
  world.FindComponents(live);
  // Solids already standing when the watch starts are counted here, which closes their footprints
  // at once.
  for (const Collider* collider : live) {
    if (collider->IsActiveAndEnabled() && !collider->IsTrigger()) watch->Joined(*collider);
  }
}

}  // namespace engine
