#pragma once
// NavMeshExtensions: questions about an agent's path. Distances in metres.
#include <limits>

namespace engine {
class NavigationAgent;
}

namespace isles {

class NavMeshExtensions {
 public:
  NavMeshExtensions() = delete;

  static constexpr float kFarAway = std::numeric_limits<float>::max();

  // The length of the path along its corners; kFarAway while the path is being computed, when there is
  // none, or when it has no corners, so callers read "not there yet".
  static float GetPathRemainingDistance(const engine::NavigationAgent& agent);
};

}  // namespace isles
