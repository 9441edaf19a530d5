#pragma once
// The navigation bake of a loaded scene: the NavSurface and NavObstacle marks on active nodes become the
// build input, and the world's NavigationSystem builds the mesh from it — or loads it from the disk cache,
// where built meshes are kept by a hash of their input and settings, so that the next load of an unchanged
// scene skips the build. Run once after a scene loads (SceneSetup.h's LoadScene does); agents already
// enabled join the new mesh where they stand.
//
//   NavBakeResult r = BakeNavigation(world);                  // default cache folder
//   NavBakeResult r = BakeNavigation(world, {}, settings);    // no cache
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/nav/NavBuildInput.h"
#include "engine/physics/ShapeGeometry.h"

namespace engine {

class World;

struct NavBakeResult {
  bool built = false;      // the world's mesh now comes from this bake
  bool fromCache = false;  // ... read from the cache folder instead of built
  int surfaces = 0;        // shapes gathered from NavSurface marks
  int obstacles = 0;       // shapes gathered from NavObstacle marks
  int footprints = 0;      // planned solids kept apart (NavFootprints.h)
  std::uint64_t contentHash = 0;
};

// The cache folder rule alone, from the variables' values (empty = unset): $XDG_CACHE_HOME/isles/navmesh
// when XDG_CACHE_HOME is absolute, else $HOME/.cache/isles/navmesh; nullopt when neither gives a folder.
std::optional<std::filesystem::path> NavCacheDirFor(std::string_view xdgCacheHome, std::string_view home);
// From the environment; empty (no cache) when neither variable is set. The folder is made on first write.
std::filesystem::path DefaultNavCacheDir();

// The marks of the world's active nodes (enabled marks only) as build input. Counts go to `result`.
NavBuildInput GatherNavigationInput(World& world, NavBakeResult* result = nullptr);

// Gathers and builds. A scene without walkable surfaces leaves the world's mesh as it is (built = false,
// quietly); a build that fails is logged and leaves it too. An empty `cacheDir` builds without the cache.
// Each of `plannedSolids` becomes the footprint of the same index (NavFootprints.h).
NavBakeResult BakeNavigation(World& world, const std::filesystem::path& cacheDir = DefaultNavCacheDir(),
                             const NavBuildSettings& settings = {},
                             const std::vector<WorldShape>& plannedSolids = {});

}  // namespace engine
