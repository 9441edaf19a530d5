/*
 * Hands JSON text from a test to the current world, either to the scene loader or to the resource
 * cache, after asserting that there is a current world.
 */
#include "tests/kit/SceneJson.h"

#include "engine/core/Assert.h"
#include "engine/core/World.h"
#include "engine/data/ResourceCache.h"
#include "engine/data/SceneLoader.h"

namespace testkit {

// The load result becomes a plain string, so a failed comparison with "" prints the loader's
// message.
std::string BuildSceneFromJson(std::string_view json) {
  engine::World* world = engine::World::Current();
  ENGINE_ASSERT(world != nullptr, "BuildSceneFromJson needs a current world");
  const engine::LoadResult result = engine::SceneLoader::LoadText(*world, json, "<test scene>");
  return result.Ok() ? std::string() : result.Message();
}

void ProvideResourceJson(std::string path, std::string json) {
  engine::World* world = engine::World::Current();
  ENGINE_ASSERT(world != nullptr, "ProvideResourceJson needs a current world");
  world->GetSystem<engine::ResourceCache>().ProvideText(std::move(path), std::move(json));
}

}  // namespace testkit
