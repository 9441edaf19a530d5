/*
 * Wraps a Detour mesh and its query object: it builds them from tile data, answers position, path
 * and ray queries, and closes or opens the ground of footprints. Queries first snap their points
 * to a polygon through NearestPoly and share one filter, so a closed polygon drops out of all of
 * them at once. Closing only changes polygon flags; the geometry stays. AssignFootprintPolygons
 * has to run before footprints can be closed, as it records which polygons belong to which. Path
 * and ray queries write to scratch buffers in Impl although they are const, so calls on one mesh
 * must not overlap.
 */
#include "engine/nav/NavMesh.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>

#include <algorithm>
#include <cstring>
#include <glm/geometric.hpp>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavHash.h"
#include "engine/nav/NavMeshImpl.h"

namespace engine {
namespace {

// The size of the polygon and corner buffers, and so the longest path or ray a query can report.
constexpr int kMaxPathPolys = 2048;
// The search nodes one path query may use; when they run out, Detour returns the best partial path
// so far.
constexpr int kMaxNodes = 4096;

}  // namespace

NavMesh::Impl::~Impl() {
  // The query refers to the mesh, so it goes first. Freeing the mesh also frees the tile data it
  // took over.
  dtFreeNavMeshQuery(query);
  dtFreeNavMesh(mesh);
}

// Returns 0 both when the search fails and when the box holds no polygon the filter accepts;
// closed polygons count as absent. Test the result before using `nearest`, which is a point on the
// mesh only when a polygon was found.
dtPolyRef NavMesh::Impl::NearestPoly(const Vec3& point, const Vec3& halfExtents, Vec3& nearest) const {
  dtPolyRef ref = 0;
  float out[3] = {point.x, point.y, point.z};
  if (dtStatusFailed(query->findNearestPoly(Floats(point), Floats(halfExtents), &filter, &ref, out))) return 0;
  nearest = ToVec3(out);
  return ref;
}

// Returns null when the data is refused or memory runs out, with a log line. `contentHash` is
// stored as the caller gave it, while the fingerprint is computed here from the tile bytes.
std::unique_ptr<NavMesh> CreateNavMeshFromTileData(std::span<const std::uint8_t> data, std::uint64_t contentHash,
                                                   bool loadedFromCache) {
  auto impl = std::make_unique<NavMesh::Impl>();
  impl->contentHash = contentHash;
  impl->loadedFromCache = loadedFromCache;
  NavHash fingerprint;
  fingerprint.Bytes(data.data(), data.size());
  impl->dataFingerprint = fingerprint.Get();

  // Detour keeps (and frees) the tile data, so it needs a copy in its own allocator.
  auto* owned = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
  if (owned == nullptr) {
    Log::Error("nav", "out of memory for the navigation mesh");
    return nullptr;
  }
  std::memcpy(owned, data.data(), data.size());
  impl->mesh = dtAllocNavMesh();
  // With DT_TILE_FREE_DATA the mesh owns the buffer only once init has succeeded. After a refusal
  // it is still ours to free; after success it must not be freed here, not even when the query
  // setup below fails.
  const dtStatus status = impl->mesh->init(owned, static_cast<int>(data.size()), DT_TILE_FREE_DATA);
  if (dtStatusFailed(status)) {
    dtFree(owned);
    Log::Warning("nav", "navigation mesh data was refused (Detour status " + std::to_string(status) + ")");
    return nullptr;
  }
  impl->query = dtAllocNavMeshQuery();
  if (dtStatusFailed(impl->query->init(impl->mesh, kMaxNodes))) {
    Log::Error("nav", "could not set up navigation mesh queries");
    return nullptr;
  }
  UseWalkableFilter(impl->filter);
  // Sized once so that queries need not allocate them; a corner takes three floats.
  impl->polys.resize(kMaxPathPolys);
  impl->straight.resize(kMaxPathPolys * 3);
  return std::make_unique<NavMesh>(std::move(impl));
}

// A polygon is usable when it has the walk flag and lacks the blocked flag. The exclusion wins, so
// closing ground takes one extra bit and leaves the walk flag alone.
void UseWalkableFilter(dtQueryFilter& filter) {
  filter.setIncludeFlags(kNavPolyFlagWalk);
  filter.setExcludeFlags(kNavPolyFlagBlocked);
}

// `input` and `widening` must be those the mesh was built with, or the area numbers will not match
// its polygons. The records start out as open, but polygon flags are not touched, so run this
// before closing any footprint.
void AssignFootprintPolygons(NavMesh& navMesh, const NavBuildInput& input, float widening) {
  NavMesh::Impl& impl = navMesh.GetImpl();
  impl.footprintPolys.assign(input.footprints.size(), {});
  impl.footprintBlocked.assign(input.footprints.size(), false);
  if (input.footprints.empty()) return;
  // The same call as the builder's, so each footprint has the area its polygons were built with.
  const std::vector<unsigned char> areas = FootprintAreas(input, widening);
  const dtNavMesh& mesh = *impl.mesh;
  for (int t = 0; t < mesh.getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh.getTile(t);
    // getTile covers every slot up to the maximum; a slot without a header holds no tile.
    if (tile == nullptr || tile->header == nullptr) continue;
    const dtPolyRef base = mesh.getPolyRefBase(tile);
    for (int p = 0; p < tile->header->polyCount; ++p) {
      const dtPoly& poly = tile->polys[p];
      const unsigned char area = poly.getArea();
      // Off-mesh connections are skipped, and so are area 0 and area 63 (DT_MAX_AREAS is 64),
      // which is walkable ground outside footprints.
      if (poly.getType() != DT_POLYTYPE_GROUND || area == 0 || area == DT_MAX_AREAS - 1) continue;
      // The mean of the corners stands for the polygon; since the polygon is convex, it lies
      // inside.
      float x = 0.0f, z = 0.0f;
      for (int v = 0; v < poly.vertCount; ++v) {
        x += tile->verts[poly.verts[v] * 3];
        z += tile->verts[poly.verts[v] * 3 + 2];
      }
      x /= static_cast<float>(poly.vertCount);
      z /= static_cast<float>(poly.vertCount);
      // Footprints of one area lie apart, so the nearest of them is the polygon's.
      int owner = -1;
      float nearest = std::numeric_limits<float>::max();
      for (std::size_t f = 0; f < input.footprints.size(); ++f) {
        if (areas[f] != area) continue;
        const float d = FootprintDistance(input.footprints[f], x, z);
        // Nearest is used rather than inside, because polygons cover the widened footprint and may
        // lie beside the real shape. If two footprints share area 1 and the centre is 0.2 m from
        // one and 9 m from the other, the first owns it. A tie goes to the lower index.
        if (d < nearest) {
          nearest = d;
          owner = static_cast<int>(f);
        }
      }
      // The tile's base reference with the polygon index in its low bits is the full reference
      // that the flag calls in SetFootprintBlocked expect.
      if (owner >= 0)
        impl.footprintPolys[static_cast<std::size_t>(owner)].push_back(base | static_cast<dtPolyRef>(p));
    }
  }
}

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
NavMesh::~NavMesh() = default;

// A distance of 1 m with a mesh point 0.9 m away on both x and z passes the box search, but is
// refused by the sphere test, being about 1.27 m off.
std::optional<Vec3> NavMesh::SamplePosition(const Vec3& point, float maxDistance) const {
  if (maxDistance < 0.0f) return std::nullopt;
  Vec3 nearest;
  if (impl_->NearestPoly(point, Vec3(maxDistance), nearest) == 0) return std::nullopt;
  // The search box is a cube; the answer must lie within the sphere.
  if (glm::distance(nearest, point) > maxDistance) return std::nullopt;
  return nearest;
}

// Both ends are snapped within the query extents, then a polygon corridor is found and pulled
// tight into corners. Unreachable can still come with corners, leading as close as the search got;
// they are empty only when no corridor was found.
NavPath NavMesh::FindPath(const Vec3& start, const Vec3& end) const {
  NavPath path;
  Vec3 startOnMesh, endOnMesh;
  const dtPolyRef startRef = impl_->NearestPoly(start, impl_->queryExtents, startOnMesh);
  if (startRef == 0) {
    path.status = NavPathStatus::StartOffMesh;
    return path;
  }
  const dtPolyRef endRef = impl_->NearestPoly(end, impl_->queryExtents, endOnMesh);
  if (endRef == 0) {
    path.status = NavPathStatus::EndOffMesh;
    return path;
  }
  int polyCount = 0;
  const dtStatus found = impl_->query->findPath(startRef, endRef, Floats(startOnMesh), Floats(endOnMesh),
                                                &impl_->filter, impl_->polys.data(), &polyCount, kMaxPathPolys);
  if (dtStatusFailed(found) || polyCount == 0) {
    path.status = NavPathStatus::Unreachable;
    return path;
  }
  // A partial result ends on the polygon closest to the end: aim for the closest point on it.
  Vec3 target = endOnMesh;
  // Detour reports a partial path as a success, so the last polygon is compared instead. This
  // covers a gap in the mesh as well as a search that ran out of nodes or buffer.
  const bool partial = impl_->polys[polyCount - 1] != endRef;
  if (partial) {
    float closest[3];
    impl_->query->closestPointOnPoly(impl_->polys[polyCount - 1], Floats(endOnMesh), closest, nullptr);
    target = ToVec3(closest);
  }
  int cornerCount = 0;
  impl_->query->findStraightPath(Floats(startOnMesh), Floats(target), impl_->polys.data(), polyCount,
                                 impl_->straight.data(), nullptr, nullptr, &cornerCount, kMaxPathPolys);
  path.corners.reserve(cornerCount);
  for (int i = 0; i < cornerCount; ++i) path.corners.push_back(ToVec3(&impl_->straight[i * 3]));
  path.status = partial ? NavPathStatus::Unreachable : NavPathStatus::Complete;
  return path;
}

// Returns where the line from start to end leaves the open ground. An empty result means a clear
// line, but also a start off the mesh or a failed query, so it does not prove that the way is
// free.
std::optional<Vec3> NavMesh::Raycast(const Vec3& start, const Vec3& end) const {
  Vec3 startOnMesh;
  const dtPolyRef startRef = impl_->NearestPoly(start, impl_->queryExtents, startOnMesh);
  if (startRef == 0) return std::nullopt;
  float t = 0.0f;
  float normal[3];
  int count = 0;
  // Detour casts the ray in the ground plane, so the end is put at the start's height and the
  // height of `end` plays no part.
  const Vec3 flatEnd(end.x, startOnMesh.y, end.z);
  if (dtStatusFailed(impl_->query->raycast(startRef, Floats(startOnMesh), Floats(flatEnd), &impl_->filter, &t,
                                           normal, impl_->polys.data(), &count, kMaxPathPolys))) {
    return std::nullopt;
  }
  if (t >= 1.0f) return std::nullopt;  // Detour reports a clear line as FLT_MAX
  // t is the fraction of the line covered: from x = 2 to x = 10, t = 0.25 gives x = 4. The height
  // is still the start's, and stays so if the lookup below fails.
  Vec3 hit = startOnMesh + (flatEnd - startOnMesh) * t;
  // Put the hit point on the surface it was found on.
  if (count > 0) {
    float h = hit.y;
    if (dtStatusSucceed(impl_->query->getPolyHeight(impl_->polys[count - 1], Floats(hit), &h))) hit.y = h;
  }
  return hit;
}

const Vec3& NavMesh::QueryExtents() const { return impl_->queryExtents; }
// The lower limit of 1 cm per axis keeps the search box from becoming empty or negative. FindPath
// and Raycast use these extents; SamplePosition brings its own.
void NavMesh::SetQueryExtents(const Vec3& halfExtents) { impl_->queryExtents = glm::max(halfExtents, Vec3(0.01f)); }

// Closed polygons are counted too, as closing does not remove them.
int NavMesh::PolygonCount() const {
  const dtNavMesh* mesh = impl_->mesh;
  int count = 0;
  for (int i = 0; i < mesh->getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh->getTile(i);
    if (tile != nullptr && tile->header != nullptr) count += tile->header->polyCount;
  }
  return count;
}

namespace {
// The corner of the box around every tile: the least corner when `upper` is false, else the greatest.
Vec3 TileBoundsCorner(const dtNavMesh& mesh, bool upper) {
  Vec3 result(0.0f);
  bool first = true;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    if (tile == nullptr || tile->header == nullptr) continue;
    const Vec3 b = ToVec3(upper ? tile->header->bmax : tile->header->bmin);
    // The first tile replaces the initial zero rather than being merged with it; otherwise a mesh
    // from x = 5 to 9 would report a minimum of 0. Without tiles the zero vector remains.
    result = first ? b : (upper ? glm::max(result, b) : glm::min(result, b));
    first = false;
  }
  return result;
}
}  // namespace

Vec3 NavMesh::BoundsMin() const { return TileBoundsCorner(*impl_->mesh, false); }
Vec3 NavMesh::BoundsMax() const { return TileBoundsCorner(*impl_->mesh, true); }

// Footprints are numbered in the order of the build input; the count is 0 until
// AssignFootprintPolygons has run.
int NavMesh::FootprintCount() const { return static_cast<int>(impl_->footprintPolys.size()); }

int NavMesh::FootprintPolygonCount(int footprint) const {
  if (footprint < 0 || footprint >= FootprintCount()) return 0;
  return static_cast<int>(impl_->footprintPolys[static_cast<std::size_t>(footprint)].size());
}

bool NavMesh::IsFootprintBlocked(int footprint) const {
  return footprint >= 0 && footprint < FootprintCount() &&
         impl_->footprintBlocked[static_cast<std::size_t>(footprint)];
}

// Returns true only when the state changed, so repeating a call is harmless and cheap. Crowds on
// this mesh are not told: their paths stay as they are until NavCrowd::RecheckPaths.
bool NavMesh::SetFootprintBlocked(int footprint, bool blocked) {
  if (footprint < 0 || footprint >= FootprintCount()) {
    Log::Warning("nav", "no footprint " + std::to_string(footprint) + " in a navigation mesh of " +
                            std::to_string(FootprintCount()));
    return false;
  }
  const auto index = static_cast<std::size_t>(footprint);
  if (impl_->footprintBlocked[index] == blocked) return false;
  impl_->footprintBlocked[index] = blocked;
  for (const dtPolyRef ref : impl_->footprintPolys[index]) {
    unsigned short flags = 0;
    impl_->mesh->getPolyFlags(ref, &flags);
    // Only the blocked bit changes, so reopening restores the flags the polygon had before.
    flags = blocked ? static_cast<unsigned short>(flags | kNavPolyFlagBlocked)
                    : static_cast<unsigned short>(flags & ~kNavPolyFlagBlocked);
    impl_->mesh->setPolyFlags(ref, flags);
  }
  return true;
}

// Neither value changes when footprints are closed or opened, as both were fixed at creation.
std::uint64_t NavMesh::ContentHash() const { return impl_->contentHash; }
std::uint64_t NavMesh::DataFingerprint() const { return impl_->dataFingerprint; }
bool NavMesh::LoadedFromCache() const { return impl_->loadedFromCache; }

}  // namespace engine
