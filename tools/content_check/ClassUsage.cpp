/*
 * Works out which registered component classes are used by nodes reachable from the given scenes,
 * and checks the unused ones against a list of written reasons. ClassUsage first runs a UsageWalk
 * that follows references from the scenes, then a second, non-following one over the content files
 * the first did not reach, so the first must finish before the second is filled. Both add to the
 * same problem list but keep separate maps of uses. The registry is then compared with those maps,
 * and FormatClassUsage turns the finished report into text.
 */
#include "ClassUsage.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/TypeRegistry.h"

namespace tools {
namespace {
namespace fs = std::filesystem;
using Json = nlohmann::json;

// Walks content files from a first-in, first-out queue and records the node path of each component
// found. It keeps references to the root, the report and the use map, so all three must outlive
// it.
class UsageWalk {
 public:
  // `follow`: whether templates named by the files walked are walked too.
  UsageWalk(const fs::path& root, ClassUsageReport& report, std::map<std::string, std::vector<ClassUse>>& uses,
            bool follow)
      : root_(root), report_(report), uses_(uses), follow_(follow) {}

  void Reach(const std::string& path) {
    // A path is queued only the first time it is seen, so templates that name each other cannot
    // loop forever. Paths are compared as text, without the .json ending.
    if (reached_.insert(path).second) pending_.push_back(path);
  }
  const std::set<std::string>& Reached() const { return reached_; }

  void Run() {
    while (!pending_.empty()) {
      const std::string path = pending_.front();
      pending_.pop_front();
      std::optional<Json> json = Read(path);
      // Read has already recorded the problem, so one bad file does not stop the walk.
      if (!json) continue;
      // Set before any node is visited, because Node stamps it on each use it records.
      file_ = path + ".json";
      if (json->is_object() && json->contains("nodes")) {
        if (follow_) report_.files.push_back(file_);
        for (const Json& node : (*json)["nodes"]) Node(node, "");
      } else if (json->is_object() && !json->contains("type")) {
        // A template: its root is a node (an asset has a "type" at the root and holds no nodes).
        if (follow_) report_.files.push_back(file_);
        // The file's stem is the fallback name for a template root that has neither a name nor a
        // template of its own.
        Node(*json, "", StemOf(path));
      } else {
        // Assets have no nodes and are not listed in the report's files. They matter only for the
        // content files their text leads to.
        Strings(*json);
      }
    }
  }

 private:
  std::optional<Json> Read(const std::string& path) {
    std::ifstream in(root_ / (path + ".json"));
    if (!in) {
      report_.problems.push_back(path + ".json: cannot be read");
      return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The last two arguments turn exceptions off and allow comments in the JSON. A syntax error
    // therefore comes back as a discarded value, handled below.
    Json json = Json::parse(text.str(), nullptr, false, true);
    if (json.is_discarded()) {
      report_.problems.push_back(path + ".json: JSON syntax error");
      return std::nullopt;
    }
    return json;
  }

  static std::string StemOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // "templates/map/Tree" gives "Tree", and a path without a slash is returned whole.
    return slash == std::string::npos ? path : path.substr(slash + 1);
  }

  // The name a node goes by: its own, else (an instance) its template's root name, else the template's file.
  std::string NameOf(const Json& node, const std::string& fallback) {
    if (node.contains("name") && node["name"].is_string()) return node["name"].get<std::string>();
    if (node.contains("template") && node["template"].is_string()) {
      const std::string path = node["template"].get<std::string>();
      // Looks just one level deep: if the template's root has no name of its own, the template's
      // file stem is used, even when that root is itself an instance.
      if (std::optional<Json> t = Read(path); t && t->is_object() && t->contains("name") && (*t)["name"].is_string())
        return (*t)["name"].get<std::string>();
      return StemOf(path);
    }
    return fallback;
  }

  void Node(const Json& node, const std::string& parent, const std::string& fallback = "") {
    if (!node.is_object()) return;
    // Builds the path from the root down: parent "Map/Shore" and a node named "Tree" give
    // "Map/Shore/Tree". A root has an empty parent and gets no leading slash.
    const std::string path = (parent.empty() ? "" : parent + "/") + NameOf(node, fallback);
    // The instance's template is queued, not expanded here, so its components are recorded once
    // under the template's own file, however many instances there are.
    if (follow_ && node.contains("template") && node["template"].is_string())
      Reach(node["template"].get<std::string>());
    if (node.contains("components") && node["components"].is_array()) {
      for (const Json& component : node["components"]) {
        if (!component.is_object()) continue;
        if (component.contains("type") && component["type"].is_string())
          uses_[component["type"].get<std::string>()].push_back({file_, path});
        if (component.contains("fields")) Strings(component["fields"]);
      }
    }
    // Overrides can name content files too, so their text is searched just like component fields.
    if (node.contains("overrides")) Strings(node["overrides"]);
    if (node.contains("children") && node["children"].is_array()) {
      for (const Json& child : node["children"]) Node(child, path);
    }
  }

  // Any text naming a content file reaches it: a template, or an asset (a product definition) that may name
  // templates in turn.
  void Strings(const Json& value) {
    // In the non-following walk, text leads nowhere: its files were all queued up front.
    if (!follow_) return;
    if (value.is_string()) {
      const std::string text = value.get<std::string>();
      // Text counts as a reference only if a .json file of that name exists below the root, so
      // ordinary strings drop out here. Text containing ".." is ignored.
      if (!text.empty() && text.find("..") == std::string::npos && IsFile(text)) Reach(text);
    } else if (value.is_structured()) {
      // For an object this visits the values, not the keys, so a file named only by a key is not
      // reached.
      for (const Json& item : value) Strings(item);
    }
  }

  bool IsFile(const std::string& path) const {
    // With an error code, a failed file check returns false instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(root_ / (path + ".json"), ec);
  }

  const fs::path& root_;
  ClassUsageReport& report_;
  std::map<std::string, std::vector<ClassUse>>& uses_;
  bool follow_;
  // Grows for the whole walk and is never trimmed, since ClassUsage reads it afterwards to tell
  // which files were left out.
  std::set<std::string> reached_;
  std::deque<std::string> pending_;
  std::string file_;
};

// Resource paths of the .json files below `root` ("templates/map/Tree"), sorted.
std::vector<std::string> ContentFiles(const fs::path& root) {
  std::vector<std::string> paths;
  // Errors are collected here, not thrown. A root that cannot be opened gives an empty list, and a
  // failed step ends the loop with the paths found so far.
  std::error_code ec;
  for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
    fs::path relative = it->path().lexically_relative(root);
    // Drops the ending, so "templates/map/Tree.json" becomes "templates/map/Tree". The generic
    // form then uses forward slashes on every platform, matching the paths written in the content.
    relative.replace_extension();
    paths.push_back(relative.generic_string());
  }
  // Directory order is unspecified, and sorting keeps the second walk and its output the same
  // between runs.
  std::sort(paths.begin(), paths.end());
  return paths;
}

}  // namespace

// A file that cannot be read or parsed adds a problem and gives an empty map, so the caller can
// carry on without reasons.
std::map<std::string, std::string> ReadReasons(const fs::path& file, std::vector<std::string>& problems) {
  std::map<std::string, std::string> reasons;
  std::ifstream in(file);
  if (!in) {
    problems.push_back(file.generic_string() + ": cannot be read");
    return reasons;
  }
  std::stringstream text;
  text << in.rdbuf();
  const Json json = Json::parse(text.str(), nullptr, false, true);
  if (json.is_discarded() || !json.is_object()) {
    problems.push_back(file.generic_string() + ": not a JSON object of class name -> reason");
    return reasons;
  }
  for (const auto& [name, reason] : json.items()) {
    // An entry with an empty or non-text reason is left out of the map, so its class is treated as
    // having none.
    if (reason.is_string() && !reason.get<std::string>().empty()) {
      reasons[name] = reason.get<std::string>();
    } else {
      problems.push_back(file.generic_string() + ": the reason for '" + name + "' is not a text");
    }
  }
  return reasons;
}

ClassUsageReport ClassUsage(const fs::path& root, const std::vector<std::string>& scenes,
                            const engine::TypeRegistry& registry,
                            const std::map<std::string, std::string>& reasons) {
  ClassUsageReport report;
  UsageWalk map(root, report, report.uses, true);
  for (const std::string& scene : scenes) map.Reach(scene);
  map.Run();

  std::map<std::string, std::vector<ClassUse>> outside;
  UsageWalk rest(root, report, outside, false);
  for (const std::string& path : ContentFiles(root)) {
    // Only files the first walk never reached are queued, so no file contributes to both maps.
    if (map.Reached().count(path) == 0) rest.Reach(path);
  }
  rest.Run();

  std::set<std::string> components;
  for (const engine::ClassInfo* info : registry.Classes()) {
    if (info->Kind() != engine::ClassKind::Component) continue;
    // Collected before the check for uses, because the stale check below needs the names of used
    // components as well.
    components.insert(info->Name());
    if (report.uses.count(info->Name()) != 0) continue;
    report.unused.push_back(info->Name());
    if (!info->CanCreate()) report.abstract.push_back(info->Name());
    if (auto it = outside.find(info->Name()); it != outside.end()) report.elsewhere[info->Name()] = it->second;
    if (auto it = reasons.find(info->Name()); it != reasons.end()) {
      report.reasons[info->Name()] = it->second;
    } else if (info->CanCreate()) {
      // An abstract class needs no reason, since no node could create it. Only classes that can be
      // created end up here.
      report.unexplained.push_back(info->Name());
    }
  }
  for (const auto& [name, reason] : reasons) {
    // A reason is stale if its class is not a registered component, or if the map now uses it. The
    // reasons map is ordered by name, so this list comes out sorted without a further step.
    if (components.count(name) == 0 || report.uses.count(name) != 0) report.stale.push_back(name);
  }
  // Classes are gathered in registry order. Sorting gives steady output, and FormatClassUsage
  // searches the abstract list with a binary search that needs it sorted.
  std::sort(report.unused.begin(), report.unused.end());
  std::sort(report.abstract.begin(), report.abstract.end());
  std::sort(report.unexplained.begin(), report.unexplained.end());
  return report;
}

std::string FormatClassUsage(const ClassUsageReport& report) {
  std::string out = "class usage: " + std::to_string(report.files.size()) + " files in the map\n";
  for (const std::string& problem : report.problems) out += problem + "\n";
  for (const auto& [name, uses] : report.uses) {
    out += name + ": " + std::to_string(uses.size()) + (uses.size() == 1 ? " use\n" : " uses\n");
    for (const ClassUse& use : uses) out += "  " + use.file + ": " + use.node + "\n";
  }
  out += "component classes no map node uses: " + std::to_string(report.unused.size()) + "\n";
  for (const std::string& name : report.unused) {
    const bool isAbstract = std::binary_search(report.abstract.begin(), report.abstract.end(), name);
    out += "  " + name + (isAbstract ? " (abstract)" : "");
    if (auto it = report.reasons.find(name); it != report.reasons.end()) {
      out += " - " + it->second;
    } else if (!isAbstract) {
      out += " - NO REASON";
    }
    if (auto it = report.elsewhere.find(name); it != report.elsewhere.end()) {
      out += " - only outside the map:";
      for (const ClassUse& use : it->second) out += " " + use.file + ": " + use.node + ";";
      // Each use ends in a semicolon, and this removes the last one, giving "a.json: X; b.json:
      // Y". There is always one to remove, as a class enters the map of outside uses only along
      // with its first use.
      out.pop_back();
    }
    out += "\n";
  }
  for (const std::string& name : report.stale) {
    // The two causes of a stale reason are told apart by looking for the class among the map's
    // uses.
    out += "stale reason: " + name +
           (report.uses.count(name) != 0 ? " is used by the map\n" : " is no registered component class\n");
  }
  out += "unused classes with no reason: " + std::to_string(report.unexplained.size()) +
         ", stale reasons: " + std::to_string(report.stale.size()) + "\n";
  return out;
}

}  // namespace tools
