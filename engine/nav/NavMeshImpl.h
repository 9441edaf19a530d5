#pragma once
// Private to engine/nav: the Detour objects behind a NavMesh.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/nav/NavMesh.h"

namespace engine {

// Polygon flags written by the builder; the default query filter walks every polygon that has one.
inline constexpr unsigned short kNavPolyFlagWalk = 0x01;

struct NavMesh::Impl {
  ~Impl();

  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;
  Vec3 queryExtents{2.0f, 4.0f, 2.0f};
  std::uint64_t contentHash = 0;
  std::uint64_t dataFingerprint = 0;
  bool loadedFromCache = false;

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

inline const float* Floats(const Vec3& v) { return &v.x; }
inline Vec3 ToVec3(const float* v) { return Vec3(v[0], v[1], v[2]); }

}  // namespace engine
