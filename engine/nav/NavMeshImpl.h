#pragma once
// Private to engine/nav: the Detour objects behind a NavMesh.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavMesh.h"

namespace engine {

// Polygon flags written by the builder; the query filters walk every polygon that has one...
inline constexpr unsigned short kNavPolyFlagWalk = 0x01;
// ... unless it lies in a footprint that is closed now (NavMesh::SetFootprintBlocked).
inline constexpr unsigned short kNavPolyFlagBlocked = 0x02;

struct NavMesh::Impl {
  ~Impl();

  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;
  Vec3 queryExtents{2.0f, 4.0f, 2.0f};
  std::uint64_t contentHash = 0;
  std::uint64_t dataFingerprint = 0;
  bool loadedFromCache = false;
  // The polygons of each footprint of the build input, and whether it is closed.
  std::vector<std::vector<dtPolyRef>> footprintPolys;
  std::vector<bool> footprintBlocked;

  // Scratch for FindPath and Raycast, sized once.
  std::vector<dtPolyRef> polys;
  std::vector<float> straight;

  // The nearest polygon within the box `halfExtents` around `point`; 0 when there is none.
  dtPolyRef NearestPoly(const Vec3& point, const Vec3& halfExtents, Vec3& nearest) const;
};

// Takes Detour tile data (as made by dtCreateNavMeshData or read back from the cache) and makes a mesh of it.
// Returns nullptr (and logs why) when Detour refuses the data.
std::unique_ptr<NavMesh> CreateNavMeshFromTileData(std::span<const std::uint8_t> data, std::uint64_t contentHash,
                                                   bool loadedFromCache);

// Finds the polygons of each footprint of `input` (the one it was built from, with footprints widened by
// `widening`, the agent radius) and leaves them all open.
void AssignFootprintPolygons(NavMesh& mesh, const NavBuildInput& input, float widening);

// The filter of every query on the mesh and of the crowd: walkable and not closed.
void UseWalkableFilter(dtQueryFilter& filter);

inline const float* Floats(const Vec3& v) { return &v.x; }
inline Vec3 ToVec3(const float* v) { return Vec3(v[0], v[1], v[2]); }

}  // namespace engine
