#include "app/runner/FilesHelp.h"

#include <cstdlib>
#include <system_error>

#include "engine/prefs/SavePaths.h"

namespace isles {
namespace fs = std::filesystem;

namespace {
std::string_view Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

std::string Absolute(const fs::path& path) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  return (ec ? path : absolute).lexically_normal().string();
}
}  // namespace

fs::path DefaultSaveForHelp() {
  // The pure rule first: the fallback makes the save folder, which a look at --help should not do.
  if (std::optional<fs::path> path = engine::SavePathFor(Variable("XDG_DATA_HOME"), Variable("HOME"))) return *path;
  return engine::DefaultSavePath();
}

std::string FilesHelpText(const fs::path& save, const fs::path& content) {
  std::string text = "\nFiles:\n";
  text += "  save      " + Absolute(save) + "\n";
  text += "  content   " + Absolute(content) + "\n";
  text += "To start over, run with --new-game or delete the save.\n";
  return text;
}

}  // namespace isles
