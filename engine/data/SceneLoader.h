#pragma once
// Scenes: <root>/scenes/<Name>.json loaded into a world.
//
// Loading first builds the whole scene detached and checks everything (classes, fields, types, references,
// templates and assets it names); on any error the world is left as it was and the result lists the errors.
// Otherwise the scene's root nodes are attached in file order, then Awake runs for all components in tree
// order (roots first made part of the world, then woken one after another), and Start runs at the next frame.
//
//   LoadResult r = SceneLoader::Load(world, "scenes/Main");
//   if (!r) { std::fprintf(stderr, "%s", r.Message().c_str()); return 2; }
#include <memory>
#include <string_view>
#include <vector>

#include "engine/data/LoadResult.h"

namespace engine {

class SceneNode;
class World;

class SceneLoader {
 public:
  // `path` is a resource path ("scenes/Main").
  static LoadResult Load(World& world, std::string_view path);
  // `fileName` appears in error messages.
  static LoadResult LoadText(World& world, std::string_view json, std::string_view fileName = "<text>");

  // Everything Load checks (the templates and assets the scene names are loaded into the world's cache),
  // but nothing joins the world and no hook runs: for content checks.
  static LoadResult Check(World& world, std::string_view path);
  // The same, keeping the scene's top-level nodes, built and detached (plain data; left empty on errors),
  // for checks that read the scene's tree.
  static LoadResult Check(World& world, std::string_view path,
                          std::vector<std::unique_ptr<SceneNode>>& detachedRoots);
  static LoadResult CheckText(World& world, std::string_view json, std::string_view fileName = "<text>");

 private:
  static LoadResult Read(World& world, std::string_view path, bool attach,
                         std::vector<std::unique_ptr<SceneNode>>* detachedRoots = nullptr);
  static LoadResult ReadText(World& world, std::string_view json, std::string_view fileName, bool attach,
                             std::vector<std::unique_ptr<SceneNode>>* detachedRoots = nullptr);
};

}  // namespace engine
