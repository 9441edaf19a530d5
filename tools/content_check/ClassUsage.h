#pragma once
// ClassUsage: where a map puts each component class the game registers. The map is one or more scenes and
// every template they reach — by an instance, or by any text field naming a content file (a site's
// constructionPrefab, Floors' shops, a popup's resourcePath, a product definition and the template it
// names), followed transitively. The report lists, per class, each file and node path whose data names it,
// and then the component classes no map node names: those that only other content files use (templates the
// game loads by path from code, such as popups, spare ones, other scenes), and those no content file names
// at all — framework bases and classes the game adds from code are expected there, a class left out by
// mistake too. It reads the JSON text only; nothing is loaded into a world and no game code runs.
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace engine {
class TypeRegistry;
}

namespace tools {

struct ClassUse {
  std::string file;  // resource path with ".json", e.g. "templates/map/Tree.json"
  std::string node;  // node path from the file's top-level node, e.g. "Island2/Unlock"
};

struct ClassUsageReport {
  std::vector<std::string> files;                        // the map's scenes and templates, in reach order
  std::map<std::string, std::vector<ClassUse>> uses;     // class name -> uses, in file order
  std::vector<std::string> unused;                       // registered component classes no map node names
  std::vector<std::string> abstract;                     // those of `unused` that cannot be created
  std::map<std::string, std::vector<ClassUse>> elsewhere;  // of `unused`: uses in content outside the map
  std::vector<std::string> problems;                     // unreadable scene or template files
};

// `scenes` are resource paths under `root` without ".json" ("scenes/Main").
ClassUsageReport ClassUsage(const std::filesystem::path& root, const std::vector<std::string>& scenes,
                            const engine::TypeRegistry& registry);

// The report as text: one block per used class ("Name: N uses" and a line per use), then the unused ones,
// each with the other content files that name it, if any.
std::string FormatClassUsage(const ClassUsageReport& report);

}  // namespace tools
