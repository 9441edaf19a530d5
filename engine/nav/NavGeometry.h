#pragma once
// Private to engine/nav: build inputs turned into the flat arrays Recast reads.
#include <vector>

#include "engine/nav/NavBuildInput.h"

namespace engine {

struct NavTriangleSoup {
  std::vector<float> vertices;  // x, y, z per vertex
  std::vector<int> indices;     // three per triangle

  int VertexCount() const { return static_cast<int>(vertices.size() / 3); }
  int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
};

// Every walkable surface of `input` as triangles facing outwards (up for the walkable side).
NavTriangleSoup CollectWalkableTriangles(const NavBuildInput& input);

// The outline of a box seen from above: the convex hull of its corners in the xz plane, counter-clockwise,
// as x, y, z triples (y is the box's lowest point). Also the box's lowest and highest y.
struct NavFootprint {
  std::vector<float> outline;
  float minY = 0.0f;
  float maxY = 0.0f;
};
NavFootprint BoxFootprint(const Vec3& center, const Vec3& halfExtents, const Quat& rotation);

}  // namespace engine
