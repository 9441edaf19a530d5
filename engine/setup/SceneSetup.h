#pragma once
// LoadScene: a scene ready to play — loaded by SceneLoader (checked in full; nothing of a bad file runs),
// then its navigation baked from its NavSurface and NavObstacle marks. The mesh is also the physics' ground
// test: a body moved out of a solid that appears around it lands where the mesh can be walked.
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

// Makes the world's navigation mesh, whichever is current when asked, the physics' ground test: a spot counts
// as ground when the mesh lies within kGroundSlack metres of it across and a metre up or down. Without a mesh
// every spot counts.
inline constexpr float kGroundSlack = 0.5f;
void UseNavigationAsGround(World& world);

// `path` is a resource path ("scenes/Main"). The bake's outcome goes to `bake` when given.
LoadResult LoadScene(World& world, std::string_view path, const SceneSetupOptions& options = {},
                     NavBakeResult* bake = nullptr);

}  // namespace engine
