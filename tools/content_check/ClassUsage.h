#pragma once
// ClassUsage: where a map puts each component class the game registers. The map is one or more scenes and
// every template they reach — by an instance, or by any text field naming a content file (a site's
// constructionPrefab, Floors' shops, a popup's resourcePath, a product definition and the template it
// names), followed transitively. The report lists, per class, each file and node path whose data names it,
// and then the component classes no map node names: those that only other content files use (templates the
// game loads by path from code, such as popups, spare ones, other scenes), and those no content file names
// at all — framework bases and classes the game adds from code are expected there, a class left out by
// mistake too. It reads the JSON text only; nothing is loaded into a world and no game code runs.
//
// Reasons: a JSON object of class name -> why the map does not place it (a base class, a hook a game class
// replaces, a class the game adds from code...). An unused class needs one, unless it cannot be created at
// all (abstract); a reason for a class the map does use, or for no registered class, is stale. Either
// makes the report fail, so adding a class means placing it or saying why not.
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
  std::vector<std::string> files;                          // the map's scenes and templates, in reach order
  std::map<std::string, std::vector<ClassUse>> uses;       // class name -> uses, in file order
  std::vector<std::string> unused;                         // registered component classes no map node names
  std::vector<std::string> abstract;                       // those of `unused` that cannot be created
  std::map<std::string, std::vector<ClassUse>> elsewhere;  // of `unused`: uses in content outside the map
  std::vector<std::string> problems;                       // unreadable scene or template files
  std::map<std::string, std::string> reasons;              // of `unused`: why, from the reasons file
  std::vector<std::string> unexplained;                    // of `unused`: creatable, with no reason
  std::vector<std::string> stale;                          // reasons for used or unregistered classes
  bool Ok() const { return problems.empty() && unexplained.empty() && stale.empty(); }
};

// Reads a reasons file (class name -> text). A missing or malformed file, or a value that is not text, is
// a line in `problems`; the readable entries are still returned.
std::map<std::string, std::string> ReadReasons(const std::filesystem::path& file,
                                               std::vector<std::string>& problems);

// `scenes` are resource paths under `root` without ".json" ("scenes/Main").
ClassUsageReport ClassUsage(const std::filesystem::path& root, const std::vector<std::string>& scenes,
                            const engine::TypeRegistry& registry,
                            const std::map<std::string, std::string>& reasons = {});

// The report as text: one block per used class ("Name: N uses" and a line per use), then the unused ones,
// each with its reason (or "NO REASON") and the other content files that name it, if any, then the stale
// reasons and a last line with the count of unexplained and stale entries.
std::string FormatClassUsage(const ClassUsageReport& report);

}  // namespace tools
