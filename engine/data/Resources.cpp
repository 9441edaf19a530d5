/*
 * Holds the resources root and passes existence checks and loads on to the current world's
 * ResourceCache. The cache in turn uses FileOf to find its files, so a new root affects files read
 * from then on, not what a cache already holds.
 */
#include "engine/data/Resources.h"

#include <filesystem>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ContentRoot.h"
#include "engine/data/ResourceCache.h"

namespace engine {
namespace {
std::string& RootSetting() {
  // A local static, so the default is worked out on first use, even if that comes from another
  // static's initialiser.
  static std::string root = DefaultContentRoot().string();
  return root;
}
}  // namespace

void Resources::SetRoot(std::string directory) {
  while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
  RootSetting() = std::move(directory);
}

const std::string& Resources::Root() { return RootSetting(); }

std::string Resources::FileOf(std::string_view path) {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  std::string file = Root() + "/" + std::string(path);
  // "Log" and "Log.json" both give <root>/Log.json.
  if (file.size() < 5 || file.compare(file.size() - 5, 5, ".json") != 0) file += ".json";
  return file;
}

bool Resources::Exists(std::string_view path) {
  World* world = World::Current();
  ENGINE_ASSERT(world != nullptr, "Resources need a current world");
  return world->GetSystem<ResourceCache>().Exists(path);
}

Asset* Resources::LoadObject(std::string_view path, std::type_index type, LoadResult* result) {
  World* world = World::Current();
  ENGINE_ASSERT(world != nullptr, "Resources need a current world");
  ResourceCache& cache = world->GetSystem<ResourceCache>();
  const ClassInfo* expected = cache.Registry().Find(type);
  ENGINE_ASSERT(expected != nullptr, "Resources::Load<T>: T is not a registered asset class");
  if (result != nullptr) return cache.Load(path, *expected, *result);
  // Asked first because Load reports a missing file as an error, which the loop below would then
  // log.
  if (!cache.Exists(path)) return nullptr;
  LoadResult errors;
  Asset* asset = cache.Load(path, *expected, errors);
  for (const DataError& e : errors.Errors()) Log::Error("data", e.ToString());
  return asset;
}

}  // namespace engine
