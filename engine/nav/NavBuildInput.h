#pragma once
// What a navigation mesh is built from: plain world-space geometry and the settings of the build.
// Metres, y up. Walkable surfaces are rasterised and kept where their slope allows; obstacles cut holes in
// whatever surface they stand on (widened by the agent radius, like the walls of the surfaces).
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Triangles facing up are walkable: for (a, b, c) the normal is cross(b - a, c - a), so (0,0,0), (0,0,1),
// (1,0,0) faces +y. Triangles that face down or are too steep only block.
struct NavTriangles {
  std::vector<Vec3> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle
};

// A solid box; its top (and any other face flat enough) is walkable.
struct NavBox {
  Vec3 center{0.0f};
  Vec3 halfExtents{0.5f};
  Quat rotation = kIdentityRotation;
};

// A flat rectangle of `size` (x by z) in its own xz plane, facing its local +y.
struct NavPlane {
  Vec3 center{0.0f};
  Vec2 size{10.0f};
  Quat rotation = kIdentityRotation;
};

// A box that nothing walks through, nor on.
struct NavObstacleBox {
  Vec3 center{0.0f};
  Vec3 halfExtents{0.5f};
  Quat rotation = kIdentityRotation;
};

// An upright cylinder (axis along y) that nothing walks through.
struct NavObstacleCylinder {
  Vec3 center{0.0f};  // the middle of the axis
  float radius = 0.5f;
  float height = 2.0f;
};

// Ground where something may stand later (a building not built yet): walkable, but kept apart in the mesh —
// its shapes widened by the agent radius get polygons of their own — so that NavMesh::SetFootprintBlocked can
// close it to agents and paths while it stands, and open it again when it goes, without a rebuild.
struct NavFootprint {
  std::vector<NavObstacleBox> boxes;
  std::vector<NavObstacleCylinder> cylinders;
};

struct NavBuildInput {
  std::vector<NavTriangles> meshes;
  std::vector<NavBox> boxes;
  std::vector<NavPlane> planes;
  std::vector<NavObstacleBox> obstacleBoxes;
  std::vector<NavObstacleCylinder> obstacleCylinders;
  std::vector<NavFootprint> footprints;  // open when built; their indices are those NavMesh takes
};

struct NavBuildSettings {
  float agentRadius = 0.5f;  // walls and obstacles are kept this far from the walkable area
  float agentHeight = 2.0f;  // clearance needed under a ceiling
  float maxClimb = 0.4f;     // highest step an agent walks up
  float maxSlopeDegrees = 45.0f;
  float cellSize = 0.2f;          // horizontal resolution of the build
  float cellHeight = 0.1f;        // vertical resolution of the build
  float edgeMaxLength = 12.0f;    // longest border edge of a polygon
  float edgeMaxError = 1.3f;      // how far (in cells) a simplified border may stray from the true one
  float minRegionArea = 2.0f;     // square metres: smaller separate patches are dropped
  float mergeRegionArea = 16.0f;  // square metres: smaller patches are merged into neighbours
};

}  // namespace engine
