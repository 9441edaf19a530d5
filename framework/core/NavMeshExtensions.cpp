/*
 * Adds up the straight segments between neighbouring path corners: (0,0,0), (3,0,0), (3,0,4) give
 * 3 + 4 = 7, and a single corner gives 0.
 */
#include "framework/core/NavMeshExtensions.h"

#include <vector>

#include "engine/nav/NavigationAgent.h"

namespace isles {

float NavMeshExtensions::GetPathRemainingDistance(const engine::NavigationAgent& agent) {
  if (agent.pathPending() || !agent.hasPath()) return kFarAway;
  const std::vector<engine::Vec3>& corners = agent.pathCorners();
  if (corners.empty()) return kFarAway;
  float distance = 0.0f;
  for (std::size_t i = 1; i < corners.size(); ++i) distance += glm::distance(corners[i - 1], corners[i]);
  return distance;
}

}  // namespace isles
