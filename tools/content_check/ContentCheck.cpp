/*
 * Lists the .json files under a root and puts each through the engine's own loaders inside one
 * temporary world, gathering problem lines into a single report. Scenes go through
 * SceneLoader::Check and then the node-tree checks; other files go through the world's
 * ResourceCache, and those that turn out to be templates get the pad check too. The engine's
 * resource root is shared static state, so it is switched before the world is made and put back at
 * the end.
 */
#include "ContentCheck.h"

#include <algorithm>
#include <set>
#include <system_error>

#include "MapLayout.h"
#include "PadFootprints.h"
#include "PersistentNames.h"
#include "SignTitles.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/data/ResourceCache.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"
#include "engine/reflect/Template.h"
#include "engine/reflect/TypeRegistry.h"

namespace tools {
namespace {
namespace fs = std::filesystem;

// Resource paths ("scenes/Main", "templates/Tree", "Log") of the .json files below `root`, sorted.
std::vector<std::string> ContentFiles(const fs::path& root, std::vector<std::string>& problems) {
  std::vector<std::string> paths;
  std::error_code ec;
  // The error_code overloads make a failed step end the walk instead of throwing; paths gathered
  // before it are still checked.
  for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
    // With root "content", "content/scenes/Main.json" becomes "scenes/Main"; generic_string gives
    // forward slashes on every platform, which IsScene relies on.
    fs::path relative = it->path().lexically_relative(root);
    relative.replace_extension();
    paths.push_back(relative.generic_string());
  }
  if (ec) problems.push_back(root.string() + ": cannot list the folder: " + ec.message());
  // Directory order is unspecified, so sorting keeps the report the same from run to run.
  std::sort(paths.begin(), paths.end());
  return paths;
}

// Searching from position 0 matches only a prefix: "templates/scenes/A" is not a scene.
bool IsScene(const std::string& path) { return path.rfind("scenes/", 0) == 0; }

}  // namespace

ContentReport CheckContent(const fs::path& root) {
  ContentReport report;
  std::error_code ec;
  if (!fs::is_directory(root, ec)) {
    report.problems.push_back(root.string() + ": not a content folder");
    return report;
  }
  const std::string previousRoot = engine::Resources::Root();
  engine::Resources::SetRoot(root.string());
  {
    // The inner block destroys the world and its cache while the checked root is still set.
    engine::World world;
    engine::ResourceCache& cache = world.GetSystem<engine::ResourceCache>();
    // A path does not tell the asset's type, so the base class is requested and the cast below
    // picks out templates.
    const engine::ClassInfo& anyResource = *engine::TypeRegistry::Global().Find<engine::Asset>();
    std::set<std::string> told;
    auto collect = [&](const engine::LoadResult& result) {
      for (const engine::DataError& error : result.Errors()) {
        std::string line = error.ToString();
        // A broken asset is reported again by every file that refers to it; once is enough.
        if (told.insert(line).second) report.problems.push_back(std::move(line));
      }
    };
    for (const std::string& path : ContentFiles(root, report.problems)) {
      engine::LoadResult result;
      if (IsScene(path)) {
        ++report.scenes;
        std::vector<std::unique_ptr<engine::SceneNode>> roots;
        result = engine::SceneLoader::Check(world, path, roots);
        const std::string file = engine::Resources::FileOf(path);
        // These two checks run even on a scene with load errors, over whatever roots were
        // produced.
        for (std::string& problem : DuplicatePersistentNames(file, roots)) {
          if (told.insert(problem).second) report.problems.push_back(std::move(problem));
        }
        for (std::string& problem : UntitledSiteSigns(file, roots)) {
          if (told.insert(problem).second) report.problems.push_back(std::move(problem));
        }
        // A scene that failed to load has no map to lay out.
        if (result.Ok()) {
          for (std::string& problem : LayoutProblems(file, roots)) {
            if (told.insert(problem).second) report.problems.push_back(std::move(problem));
          }
        }
      } else {
        ++report.resources;
        const auto* tree = dynamic_cast<const engine::Template*>(cache.Load(path, anyResource, result));
        if (tree != nullptr) {
          for (std::string& problem : MismatchedPadFootprints(engine::Resources::FileOf(path), tree->GetRoot())) {
            if (told.insert(problem).second) report.problems.push_back(std::move(problem));
          }
        }
      }
      // Loader errors are added last, so they follow the same file's check lines.
      collect(result);
    }
  }
  engine::Resources::SetRoot(previousRoot);
  return report;
}

}  // namespace tools
