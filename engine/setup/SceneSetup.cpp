/*
 * Loads a scene, bakes its navigation if asked, and returns the loader's result alone.
 */
#include "engine/setup/SceneSetup.h"

#include "engine/data/SceneLoader.h"

namespace engine {

LoadResult LoadScene(World& world, std::string_view path, const SceneSetupOptions& options, NavBakeResult* bake) {
  LoadResult result = SceneLoader::Load(world, path);
  // Either case leaves `*bake` as the caller had it.
  if (!result || !options.bakeNavigation) return result;
  const NavBakeResult baked = BakeNavigation(world, options.navCacheDir, options.navSettings);
  if (bake != nullptr) *bake = baked;
  return result;
}

}  // namespace engine
