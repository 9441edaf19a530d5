#pragma once
// The answer to a path query on a NavMesh.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class NavPathStatus : std::uint8_t {
  Complete,      // the corners lead from the start to the end
  Unreachable,   // the end lies on a part of the mesh the start cannot reach; the corners lead as close as they can
  StartOffMesh,  // no mesh near the start; no corners
  EndOffMesh,    // no mesh near the end; no corners
};

const char* ToString(NavPathStatus status);

struct NavPath {
  NavPathStatus status = NavPathStatus::StartOffMesh;
  // The start (on the mesh), the turning points, then the end (or the closest reachable point).
  std::vector<Vec3> corners;

  bool IsComplete() const { return status == NavPathStatus::Complete; }
};

// Sum of the straight distances between consecutive points; 0 for fewer than two points.
float PolylineLength(std::span<const Vec3> points);

}  // namespace engine
