#pragma once
// LoadScene: a scene ready to play — loaded by SceneLoader (checked in full; nothing of a bad file runs),
// then its navigation baked from its NavSurface and NavObstacle marks.
//
//   engine::TypeRegistry::Global().Use(&engine::RegisterEngineTypes);
//   engine::LoadResult r = engine::LoadScene(world, "scenes/Main");
//   if (!r) { std::fprintf(stderr, "%s", r.Message().c_str()); return 2; }
#include <filesystem>
#include <string_view>

#include "engine/data/LoadResult.h"
#include "engine/nav/NavBuildInput.h"
#include "engine/setup/NavigationBake.h"

namespace engine {

class World;

struct SceneSetupOptions {
  bool bakeNavigation = true;
  std::filesystem::path navCacheDir = DefaultNavCacheDir();  // empty: no cache
  NavBuildSettings navSettings;
};

// `path` is a resource path ("scenes/Main"). The bake's outcome goes to `bake` when given.
LoadResult LoadScene(World& world, std::string_view path, const SceneSetupOptions& options = {},
                     NavBakeResult* bake = nullptr);

}  // namespace engine
