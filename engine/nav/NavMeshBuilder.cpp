/*
 * Turns walkable geometry into a NavMesh, from a cache file when one fits and by a full Recast
 * build otherwise. Build hashes input and settings into a key, looks for a file under it, and
 * failing that runs BuildTileData, whose bytes go to Detour and then to the cache. Within
 * BuildTileData the compact heightfield carries the area marks: obstacles are cut, the walkable
 * area is eroded, then footprints are marked, and that order decides what agents keep their radius
 * from.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavHash.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavMeshImpl.h"

namespace engine {
namespace {

// Bump when the build pipeline changes what it makes from the same inputs: old cache files then miss.
constexpr std::uint32_t kBuildFormat = 2;
// Exactly 8192 x 8192 cells still pass, since only a larger product is refused. With 0.1 m cells
// that is a square of about 819 m.
constexpr long long kMaxCells = 64ll * 1024 * 1024;

class RecastLog final : public rcContext {
 public:
  RecastLog() : rcContext(true) { enableTimer(false); }

 protected:
  void doLog(const rcLogCategory category, const char* message, const int length) override {
    const std::string_view text(message, static_cast<std::size_t>(length));
    if (category == RC_LOG_ERROR) {
      Log::Warning("nav", "Recast: " + std::string(text));
    } else {
      Log::Debug("nav", "Recast: " + std::string(text));
    }
  }
};

struct RecastDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

rcConfig MakeConfig(const NavBuildSettings& s, const NavTriangleSoup& soup) {
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlopeDegrees;
  // Clearance and radius round up and the climb rounds down, so that whole cells do not promise
  // more room than there is. With a cell height of 0.2 m, a 1.9 m agent needs 10 cells (from 9.5)
  // and a 0.5 m climb allows 2 (from 2.5).
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
  cfg.maxSimplificationError = s.edgeMaxError;
  cfg.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
  cfg.mergeRegionArea = static_cast<int>(s.mergeRegionArea / (s.cellSize * s.cellSize));
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = s.cellSize * 6.0f;
  cfg.detailSampleMaxError = s.cellHeight;
  rcCalcBounds(soup.vertices.data(), soup.VertexCount(), cfg.bmin, cfg.bmax);
  // Room above the highest surface for the agent, so the top spans get their clearance.
  cfg.bmax[1] += s.agentHeight;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  return cfg;
}

// The cell sizes are divisors in MakeConfig and must not be zero, while radius and climb may be.
// NaN in a checked field fails its comparison and is refused too.
bool SettingsAreSane(const NavBuildSettings& s) {
  return s.cellSize > 0.0f && s.cellHeight > 0.0f && s.agentHeight > 0.0f && s.agentRadius >= 0.0f &&
         s.maxClimb >= 0.0f && s.maxSlopeDegrees >= 0.0f && s.maxSlopeDegrees < 90.0f;
}

// Obstacles become holes before the erosion, so that agents keep their radius from them as from walls.
void CutObstacles(rcContext& ctx, const NavBuildInput& input, const NavBuildSettings& s, rcCompactHeightfield& chf) {
  for (const NavObstacleBox& box : input.obstacleBoxes) {
    const NavOutline outline = BoxOutline(box.center, box.halfExtents, box.rotation);
    const int count = static_cast<int>(outline.outline.size() / 3);
    if (count < 3) continue;
    // A floor slightly below the obstacle's base is still blocked by it: agents step up that much.
    rcMarkConvexPolyArea(&ctx, outline.outline.data(), count, outline.minY - s.maxClimb, outline.maxY, RC_NULL_AREA,
                         chf);
  }
  for (const NavObstacleCylinder& cylinder : input.obstacleCylinders) {
    if (cylinder.radius <= 0.0f || cylinder.height <= 0.0f) continue;
    // The base drops by the climb and the height grows by as much, so the top stays put: centre at
    // 1, height 2 and climb 0.5 give a base at -0.5 and a height of 2.5, ending at 2.
    const float base[3] = {cylinder.center.x, cylinder.center.y - cylinder.height * 0.5f - s.maxClimb,
                           cylinder.center.z};
    // Recast keeps cells whose centre lies outside the circle; half a cell more covers the rim.
    rcMarkCylinderArea(&ctx, base, cylinder.radius + s.cellSize * 0.5f, cylinder.height + s.maxClimb, RC_NULL_AREA,
                       chf);
  }
}

// Footprints become areas of their own after the erosion: they stay walkable and keep nothing back from their
// edges, but no polygon crosses their border, so each polygon lies in one footprint or in none.
void MarkFootprints(rcContext& ctx, const NavBuildInput& input, const NavBuildSettings& s,
                    rcCompactHeightfield& chf) {
  // The entry areas[i] belongs to footprints[i]. Recast's marking skips cells that are already
  // unwalkable, so a footprint does not reopen an obstacle or the eroded rim. Where two footprints
  // overlap, the later one's area id stays.
  const std::vector<unsigned char> areas = FootprintAreas(input, s.agentRadius);
  for (std::size_t i = 0; i < input.footprints.size(); ++i) {
    const NavFootprint& footprint = input.footprints[i];
    for (const NavObstacleBox& box : footprint.boxes) {
      // The erosion is over by now, so the agent's radius has to be added here: an agent whose
      // centre stays outside the widened shape keeps its body off the real one.
      const NavOutline outline = WidenedBoxOutline(box, s.agentRadius);
      const int count = static_cast<int>(outline.outline.size() / 3);
      if (count < 3) continue;
      rcMarkConvexPolyArea(&ctx, outline.outline.data(), count, outline.minY - s.maxClimb, outline.maxY, areas[i],
                           chf);
    }
    for (const NavObstacleCylinder& cylinder : footprint.cylinders) {
      if (cylinder.radius <= 0.0f || cylinder.height <= 0.0f) continue;
      const float base[3] = {cylinder.center.x, cylinder.center.y - cylinder.height * 0.5f - s.maxClimb,
                             cylinder.center.z};
      rcMarkCylinderArea(&ctx, base, cylinder.radius + s.agentRadius + s.cellSize * 0.5f,
                         cylinder.height + s.maxClimb, areas[i], chf);
    }
  }
}

std::optional<std::vector<std::uint8_t>> BuildTileData(const NavBuildInput& input, const NavBuildSettings& s) {
  RecastLog ctx;
  const NavTriangleSoup soup = CollectWalkableTriangles(input);
  if (soup.TriangleCount() == 0) {
    Log::Warning("nav", "no walkable surface to build a navigation mesh from");
    return std::nullopt;
  }
  rcConfig cfg = MakeConfig(s, soup);
  // Widened before multiplying: 50000 x 50000 is 2.5 billion cells, which overflows a 32-bit int.
  // Checked ahead of the heightfield, whose memory grows with the cell count.
  if (static_cast<long long>(cfg.width) * cfg.height > kMaxCells || cfg.width <= 0 || cfg.height <= 0) {
    Log::Warning("nav", "walkable area of " + std::to_string(cfg.width) + " x " + std::to_string(cfg.height) +
                            " cells is too large for one navigation mesh; raise the cell size");
    return std::nullopt;
  }

  RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    return std::nullopt;
  }
  // Triangles start unwalkable and only those within the slope limit are marked. The steep ones
  // are rasterized all the same, so they still block as walls do.
  std::vector<unsigned char> areas(soup.TriangleCount(), RC_NULL_AREA);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, soup.vertices.data(), soup.VertexCount(),
                          soup.indices.data(), soup.TriangleCount(), areas.data());
  if (!rcRasterizeTriangles(&ctx, soup.vertices.data(), soup.VertexCount(), soup.indices.data(), areas.data(),
                            soup.TriangleCount(), *solid, cfg.walkableClimb)) {
    return std::nullopt;
  }
  // Low steps must become walkable before the ledge filter runs; the other way round, this pass
  // could restore spans the ledge filter had just ruled out.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
    return std::nullopt;
  }
  solid.reset();
  CutObstacles(ctx, input, s, *chf);
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return std::nullopt;
  MarkFootprints(ctx, input, s, *chf);
  if (!rcBuildDistanceField(&ctx, *chf)) return std::nullopt;
  // Regions do not cross area ids, which is what carries footprint borders into the polygons. They
  // grow from the distance field, so that comes first. The border is 0 because the mesh is a
  // single tile.
  if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return std::nullopt;

  RecastPtr<rcContourSet> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
    return std::nullopt;
  }
  RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
  if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) return std::nullopt;
  // Surface heights are sampled from the compact heightfield, so it has to live until this step.
  RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
  if (!detail ||
      !rcBuildPolyMeshDetail(&ctx, *polys, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail)) {
    return std::nullopt;
  }
  // An empty polygon mesh is not an error to Recast, so it has to be caught here, before Detour is
  // asked for a mesh.
  if (polys->npolys == 0) {
    Log::Warning("nav", "no walkable area is left for an agent of radius " + std::to_string(s.agentRadius) +
                            " and height " + std::to_string(s.agentHeight));
    return std::nullopt;
  }
  // Recast leaves the flags at zero, and the query filter goes by flags. Footprint polygons have
  // area ids of their own but get the same walk flag, so they start open.
  for (int i = 0; i < polys->npolys; ++i) {
    polys->flags[i] = polys->areas[i] != RC_NULL_AREA ? kNavPolyFlagWalk : 0;
  }

  // The pointers are borrowed: polys and detail must stay alive until dtCreateNavMeshData returns.
  dtNavMeshCreateParams params{};
  params.verts = polys->verts;
  params.vertCount = polys->nverts;
  params.polys = polys->polys;
  params.polyAreas = polys->areas;
  params.polyFlags = polys->flags;
  params.polyCount = polys->npolys;
  params.nvp = polys->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.maxClimb;
  rcVcopy(params.bmin, polys->bmin);
  rcVcopy(params.bmax, polys->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    Log::Warning("nav", "Detour could not make a navigation mesh of " + std::to_string(polys->nverts) +
                            " vertices and " + std::to_string(polys->npolys) + " polygons");
    return std::nullopt;
  }
  // Detour allocated the buffer, so dtFree has to release it; the caller gets a copy of its own.
  std::vector<std::uint8_t> bytes(data, data + size);
  dtFree(data);
  return bytes;
}

// The count goes in first so that items cannot shift between neighbouring lists unnoticed: {a, b},
// {c} and {a}, {b, c} feed different bytes. Items are hashed as raw memory, so T must hold no
// pointers and no padding.
template <class T>
void HashVector(NavHash& hash, const std::vector<T>& items) {
  hash.Value(items.size());
  if (!items.empty()) hash.Bytes(items.data(), items.size() * sizeof(T));
}

}  // namespace

// Whatever can change the built mesh must go in here; a setting or input list left out would let
// Build load an old file for new inputs.
std::uint64_t NavMeshBuilder::ContentHash(const NavBuildInput& input, const NavBuildSettings& s) {
  NavHash hash;
  hash.Value(kBuildFormat);
  hash.Value(static_cast<int>(DT_NAVMESH_VERSION));
  for (float f : {s.agentRadius, s.agentHeight, s.maxClimb, s.maxSlopeDegrees, s.cellSize, s.cellHeight,
                  s.edgeMaxLength, s.edgeMaxError, s.minRegionArea, s.mergeRegionArea}) {
    hash.Value(f);
  }
  hash.Value(input.meshes.size());
  for (const NavTriangles& mesh : input.meshes) {
    HashVector(hash, mesh.vertices);
    HashVector(hash, mesh.indices);
  }
  HashVector(hash, input.boxes);
  HashVector(hash, input.planes);
  HashVector(hash, input.obstacleBoxes);
  HashVector(hash, input.obstacleCylinders);
  hash.Value(input.footprints.size());
  for (const NavFootprint& footprint : input.footprints) {
    HashVector(hash, footprint.boxes);
    HashVector(hash, footprint.cylinders);
  }
  return hash.Get();
}

std::filesystem::path NavMeshBuilder::CacheFile(const std::filesystem::path& cacheDir, std::uint64_t contentHash) {
  char name[40];
  std::snprintf(name, sizeof(name), "navmesh-%016llx.bin", static_cast<unsigned long long>(contentHash));
  return cacheDir / name;
}

std::unique_ptr<NavMesh> NavMeshBuilder::Build(const NavBuildInput& input, const NavBuildSettings& settings,
                                               const std::filesystem::path& cacheDir) {
  if (!SettingsAreSane(settings)) {
    Log::Warning("nav", "navigation build settings are out of range (sizes must be positive, slope below 90)");
    return nullptr;
  }
  const std::uint64_t key = ContentHash(input, settings);
  const std::filesystem::path file = cacheDir.empty() ? std::filesystem::path() : CacheFile(cacheDir, key);
  if (!file.empty()) {
    if (auto cached = ReadNavMeshCache(file, key)) {
      // The file passed its own checks, yet Detour may still refuse the tile. The code then falls
      // through to a full build, which overwrites the file if it succeeds.
      if (auto mesh = CreateNavMeshFromTileData(*cached, key, true)) {
        // The tile data does not hold the footprint lists, so they are worked out again after a
        // cache load just as after a build.
        AssignFootprintPolygons(*mesh, input, settings.agentRadius);
        return mesh;
      }
      Log::Warning("nav", "navigation cache " + file.string() + " holds unusable data; rebuilding");
    }
  }
  auto data = BuildTileData(input, settings);
  if (!data) return nullptr;
  auto mesh = CreateNavMeshFromTileData(*data, key, false);
  if (mesh) AssignFootprintPolygons(*mesh, input, settings.agentRadius);
  // Only data that Detour accepted is stored. A failed write does not fail the build: its result
  // is ignored and the mesh is returned.
  if (mesh && !file.empty()) WriteNavMeshCache(file, key, *data);
  return mesh;
}

}  // namespace engine
