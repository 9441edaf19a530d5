/*
 * Names path statuses as text and measures polylines.
 */
#include "engine/nav/NavPath.h"

#include <glm/geometric.hpp>

namespace engine {

const char* ToString(NavPathStatus status) {
  switch (status) {
    case NavPathStatus::Complete: return "complete";
    case NavPathStatus::Unreachable: return "unreachable";
    case NavPathStatus::StartOffMesh: return "start off mesh";
    case NavPathStatus::EndOffMesh: return "end off mesh";
  }
  return "?";
}

float PolylineLength(std::span<const Vec3> points) {
  float length = 0.0f;
  // Each point is paired with the one before it: (0,0,0), (3,0,0), (3,0,4) gives 3 + 4 = 7.
  for (std::size_t i = 1; i < points.size(); ++i) length += glm::distance(points[i - 1], points[i]);
  return length;
}

}  // namespace engine
