#pragma once
// ContentCheck: loads every scene, template and asset under a content root the way the game would, and
// collects what is wrong — malformed files, unknown classes and fields, wrong types, references to nodes,
// templates or assets that are not there, assets whose own check fails, and, in scenes, persistent names
// used twice (PersistentNames.h), build-site signs that do not say what they build (SignTitles.h) and
// interaction points and world texts the player cannot use or read (MapLayout.h), and, in templates, pay-in
// pads drawn apart from their triggers (PadFootprints.h). Scenes are checked without joining the world, so no
// game code runs. Classes come from TypeRegistry::Global(): register them first.
//
// Files: every *.json under the root; those under scenes/ are scenes, all others templates or assets.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace tools {

struct ContentReport {
  std::size_t scenes = 0;
  std::size_t resources = 0;          // templates and assets
  std::vector<std::string> problems;  // one line each ("file:/pointer: message"), each told once, file order
  bool Ok() const { return problems.empty(); }
};

// The root must be a directory; otherwise the report says so.
ContentReport CheckContent(const std::filesystem::path& root);

}  // namespace tools
