#pragma once
// PathFollower: where a walker steering with the joystick should aim next on its way to a goal — the next
// corner of the navigation mesh's path, or the goal itself when the world has no mesh or no path is found.
// The path is planned again every kReplanSeconds and whenever the goal has moved by more than `goalSlack`;
// corners are dropped once reached, so a corner already passed is never aimed at again. Shared by the
// scenario runner's walks and the autoplay bot. Metres and seconds.
#include <limits>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class World;
}

namespace isles {

class PathFollower {
 public:
  static constexpr double kReplanSeconds = 0.5;
  static constexpr float kCornerReached = 0.3f;  // ground-plane metres

  explicit PathFollower(float goalSlack = 0.6f) : goalSlack_(goalSlack) {}

  // Forgets the path: the next Aim plans afresh.
  void Reset();
  // The point to steer at from `position` on the way to `goal`; `now` is any clock in seconds.
  engine::Vec3 Aim(engine::World& world, const engine::Vec3& position, const engine::Vec3& goal, double now);

 private:
  float goalSlack_;
  std::vector<engine::Vec3> corners_;
  engine::Vec3 plannedGoal_{std::numeric_limits<float>::infinity()};
  double nextPlan_ = -std::numeric_limits<double>::infinity();
};

}  // namespace isles
