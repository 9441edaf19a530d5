/*
 * Turns the JSON text of a scene into node trees and, when asked, hands them to the world. The
 * public entry points differ in where the text comes from and in whether the trees are attached,
 * and their work ends in ReadText. It goes in two passes, nodes and components first and field
 * values second, because a field may refer to a node that stands later in the file. The world
 * receives the trees as the last step, after both passes have passed without an error.
 */
#include "engine/data/SceneLoader.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/World.h"
#include "engine/data/ContentJson.h"
#include "engine/data/NodeBuilder.h"
#include "engine/data/ResourceCache.h"
#include "engine/data/Resources.h"

namespace engine {

using data_detail::Json;

LoadResult SceneLoader::Load(World& world, std::string_view path) { return Read(world, path, true); }

LoadResult SceneLoader::LoadText(World& world, std::string_view json, std::string_view fileName) {
  return ReadText(world, json, fileName, true);
}

LoadResult SceneLoader::Check(World& world, std::string_view path) { return Read(world, path, false); }

LoadResult SceneLoader::Check(World& world, std::string_view path,
                              std::vector<std::unique_ptr<SceneNode>>& detachedRoots) {
  return Read(world, path, false, &detachedRoots);
}

LoadResult SceneLoader::CheckText(World& world, std::string_view json, std::string_view fileName) {
  return ReadText(world, json, fileName, false);
}

LoadResult SceneLoader::Read(World& world, std::string_view path, bool attach,
                             std::vector<std::unique_ptr<SceneNode>>* detachedRoots) {
  ResourceCache& cache = world.GetSystem<ResourceCache>();
  LoadResult result;
  const std::string file = Resources::FileOf(path);
  std::optional<std::string> text = cache.ReadText(path);
  // A missing file returns before ReadText could clear the list, so it is cleared here as well.
  if (detachedRoots != nullptr) detachedRoots->clear();
  if (!text) {
    result.Add(DataError{file, "", 0, "no scene '" + std::string(path) + "' (no such file)"});
    return result;
  }
  return ReadText(world, *text, file, attach, detachedRoots);
}

LoadResult SceneLoader::ReadText(World& world, std::string_view json, std::string_view fileName, bool attach,
                                 std::vector<std::unique_ptr<SceneNode>>* detachedRoots) {
  ENGINE_ASSERT(World::Current() == &world, "load scenes into the current world");
  if (detachedRoots != nullptr) detachedRoots->clear();
  LoadResult result;
  const std::string file(fileName);
  std::optional<Json> doc = data_detail::ParseJson(json, file, true, result);
  if (!doc) return result;
  ResourceCache& cache = world.GetSystem<ResourceCache>();
  data_detail::ReadContext ctx(file, cache.Registry(), &cache, result);
  if (!doc->is_object()) {
    ctx.Error("", std::string("expected a scene: an object with \"nodes\": [...]; got ") +
                      data_detail::JsonTypeName(*doc));
    return result;
  }
  const Json* nodes = nullptr;
  // The walk goes on after an unknown member, so one load can report several of them.
  for (auto it = doc->begin(); it != doc->end(); ++it) {
    if (it.key() == "nodes") {
      nodes = &it.value();
    } else {
      ctx.Error(data_detail::Child("", it.key()), "unknown member '" + it.key() + "' of a scene (expected nodes)");
    }
  }
  if (nodes == nullptr || !nodes->is_array()) {
    ctx.Error("/nodes", "expected an array of the scene's top-level nodes");
    return result;
  }
  data_detail::NodeBuilder builder(ctx);
  std::vector<std::unique_ptr<SceneNode>> roots;
  // A node that fails to build is left out and the loop goes on, so errors in later nodes are
  // reported too.
  for (std::size_t i = 0; i < nodes->size(); ++i) {
    if (auto node = builder.Build((*nodes)[i], data_detail::Child("/nodes", i), "Node"))
      roots.push_back(std::move(node));
  }
  // Field errors are only worth reading once every node and component exists.
  if (!result.Ok()) return result;
  // Path references in fields are looked up through ctx.roots, so it must be set before
  // ReadAllFields. The nodes stay owned by `roots`.
  std::vector<SceneNode*> rootPointers;
  for (auto& r : roots) rootPointers.push_back(r.get());
  ctx.roots = &rootPointers;
  builder.ReadAllFields();
  if (!result.Ok()) return result;
  // Without a list to move into, the checked nodes are destroyed when `roots` goes out of scope.
  if (!attach) {
    if (detachedRoots != nullptr) *detachedRoots = std::move(roots);
    return result;
  }

  // Every root joins the world before any Awake runs, so that Awake sees the whole scene's objects.
  world.AttachAll(std::move(roots));
  return result;
}

}  // namespace engine
