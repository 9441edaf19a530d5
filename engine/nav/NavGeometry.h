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
struct NavOutline {
  std::vector<float> outline;
  float minY = 0.0f;
  float maxY = 0.0f;
};
NavOutline BoxOutline(const Vec3& center, const Vec3& halfExtents, const Quat& rotation);
// The outline of a box widened by `widening` on every side seen from above (a box standing upright widens
// across only; a tilted one in all three directions, which covers at least as much).
NavOutline WidenedBoxOutline(const NavObstacleBox& box, float widening);

// The Recast area of each footprint of `input`, in its order: 1 to 62, told apart from every footprint whose
// widened outline comes near (so that each polygon of the mesh lies in one footprint), the same for all
// shapes of one footprint. Walkable ground outside footprints keeps RC_WALKABLE_AREA.
std::vector<unsigned char> FootprintAreas(const NavBuildInput& input, float widening);

// The distance in the ground plane from (x, z) to the footprint's shapes; 0 inside one.
float FootprintDistance(const NavFootprint& footprint, float x, float z);

}  // namespace engine
