/*
 * Turns a navigation path into one steering point per call: Aim replans if due, drops the leading
 * corners already within 0.3 m on the ground, and returns the front one left, or the goal when
 * none is.
 */
#include "app/runner/PathFollower.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSystem.h"

namespace isles {

namespace {

float GroundDistance(const engine::Vec3& a, const engine::Vec3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

void PathFollower::Reset() {
  corners_.clear();
  // An infinite planned goal and a replan time of minus infinity each make the next Aim with a
  // mesh plan at once, whatever its clock reads.
  plannedGoal_ = engine::Vec3(std::numeric_limits<float>::infinity());
  nextPlan_ = -std::numeric_limits<double>::infinity();
}

engine::Vec3 PathFollower::Aim(engine::World& world, const engine::Vec3& position, const engine::Vec3& goal,
                               double now) {
  const engine::NavigationSystem* nav = world.FindSystem<engine::NavigationSystem>();
  if (nav != nullptr && nav->GetMesh() != nullptr &&
      (now >= nextPlan_ || GroundDistance(plannedGoal_, goal) > goalSlack_)) {
    // A path that cannot be found leaves the straight line.
    corners_ = nav->GetMesh()->FindPath(position, goal).corners;
    plannedGoal_ = goal;
    nextPlan_ = now + kReplanSeconds;
  }
  while (!corners_.empty() && GroundDistance(position, corners_.front()) <= kCornerReached)
    corners_.erase(corners_.begin());
  return corners_.empty() ? goal : corners_.front();
}

}  // namespace isles
