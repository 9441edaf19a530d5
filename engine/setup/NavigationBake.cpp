/*
 * Collects the marks of a loaded world into one build input, adds a footprint for each planned
 * solid, and hands the whole to the NavigationSystem with a cache folder. The NavBakeResult is
 * filled along the way, so an early return still reports what was reached. The cache folder rule
 * is kept apart from reading the environment, so it can be evaluated from plain strings.
 */
#include "engine/setup/NavigationBake.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/setup/NavFootprints.h"
#include "engine/setup/NavObstacle.h"
#include "engine/setup/NavShapes.h"
#include "engine/setup/NavSurface.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// getenv returns null for an unset variable, and building a string_view from null is undefined, so
// unset becomes empty. The view points into the environment itself and should be used at once, as
// DefaultNavCacheDir does.
std::string_view Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

std::string PathOf(const SceneNode& node) {
  std::string path = node.GetName();
  // The walk stops before the topmost ancestor, so its name is left out: a Tile under Island under
  // the root gives "Island/Tile".
  for (const SceneNode* n = node.GetParent(); n != nullptr && n->GetParent() != nullptr; n = n->GetParent()) {
    path = n->GetName() + "/" + path;
  }
  return path;
}

// The shapes of one mark: its node's, and with includeChildren those of the active nodes below.
template <class Mark, class AddShape>
int GatherMark(const Mark& mark, const char* what, NavBuildInput& input, AddShape&& addShape) {
  SceneNode& node = mark.GetNode();
  // The marked node is handled apart from its children, so it counts with or without
  // includeChildren. The count is of shapes, not marks, and a node reached through two marks is
  // added once for each.
  int count = addShape(node, input) ? 1 : 0;
  if (mark.includeChildren) {
    for (std::size_t i = 0; i < node.GetChildCount(); ++i) {
      node.GetChild(i).Walk([&](SceneNode& n) { count += addShape(n, input) ? 1 : 0; }, false);
    }
  }
  if (count == 0) {
    Log::Warning("nav", std::string(what) + " on '" + PathOf(node) + "' has no shape to take" +
                            (mark.includeChildren ? " (on its node or below)" : "") +
                            " from a mesh renderer or a collider; ignored");
  }
  return count;
}

}  // namespace

std::optional<fs::path> NavCacheDirFor(std::string_view xdgCacheHome, std::string_view home) {
  // A relative XDG_CACHE_HOME is treated as unset: "cache" with a home of "/home/u" gives
  // "/home/u/.cache/isles/navmesh".
  if (!xdgCacheHome.empty() && fs::path(xdgCacheHome).is_absolute())
    return fs::path(xdgCacheHome) / "isles" / "navmesh";
  if (!home.empty()) return fs::path(home) / ".cache" / "isles" / "navmesh";
  return std::nullopt;
}

fs::path DefaultNavCacheDir() {
  // No usable folder turns into an empty path, which BakeNavigation takes as a request to build
  // without a cache.
  return NavCacheDirFor(Variable("XDG_CACHE_HOME"), Variable("HOME")).value_or(fs::path());
}

NavBuildInput GatherNavigationInput(World& world, NavBakeResult* result) {
  NavBuildInput input;
  int surfaces = 0;
  int obstacles = 0;
  std::vector<NavSurface*> surfaceMarks;
  world.FindComponents(surfaceMarks);
  for (const NavSurface* mark : surfaceMarks) {
    if (mark->IsEnabled()) surfaces += GatherMark(*mark, "NavSurface", input, &AddSurfaceShape);
  }
  std::vector<NavObstacle*> obstacleMarks;
  world.FindComponents(obstacleMarks);
  for (const NavObstacle* mark : obstacleMarks) {
    if (mark->IsEnabled()) obstacles += GatherMark(*mark, "NavObstacle", input, &AddObstacleShape);
  }
  // Only the two counts are written, so the caller's other result fields keep their values.
  if (result != nullptr) {
    result->surfaces = surfaces;
    result->obstacles = obstacles;
  }
  return input;
}

NavBakeResult BakeNavigation(World& world, const fs::path& cacheDir, const NavBuildSettings& settings,
                             const std::vector<WorldShape>& plannedSolids) {
  NavBakeResult result;
  NavBuildInput input = GatherNavigationInput(world, &result);
  // Without a surface there is nothing to walk on, so this returns before the system is touched.
  // The obstacle count is already filled in; the hash stays 0.
  if (result.surfaces == 0) return result;
  input.footprints.reserve(plannedSolids.size());
  // One footprint is pushed per solid, in order and without skipping, because the physics watch
  // pairs solids and footprints by index.
  for (const WorldShape& solid : plannedSolids) input.footprints.push_back(FootprintOf(solid));
  result.footprints = static_cast<int>(input.footprints.size());
  // The hash is taken once the footprints are in, so a change to the planned solids changes it
  // too. It is reported even when the build then fails.
  result.contentHash = NavMeshBuilder::ContentHash(input, settings);
  NavigationSystem& navigation = world.GetSystem<NavigationSystem>();
  if (!navigation.BuildMesh(input, settings, cacheDir)) return result;
  result.built = true;
  // The mesh is asked only after a successful build; before that it could be an older one.
  result.fromCache = navigation.GetMesh()->LoadedFromCache();
  return result;
}

}  // namespace engine
