/*
 * Splits the path choice into a plain rule over two strings and a wrapper that feeds it the real
 * environment, adds the last fallback and makes the folder. A folder that cannot be made costs a
 * warning, and the path is returned all the same.
 */
#include "engine/prefs/SavePaths.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// An unset variable becomes an empty view, which SavePathFor takes as unset. The view points into
// the environment, so use it before anything changes that.
std::string_view Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}
}  // namespace

std::optional<fs::path> SavePathFor(std::string_view xdgDataHome, std::string_view home) {
  if (!xdgDataHome.empty() && fs::path(xdgDataHome).is_absolute())
    return fs::path(xdgDataHome) / "isles" / "save.db";
  if (!home.empty()) return fs::path(home) / ".local" / "share" / "isles" / "save.db";
  return std::nullopt;
}

fs::path DefaultSavePath() {
  std::optional<fs::path> path = SavePathFor(Variable("XDG_DATA_HOME"), Variable("HOME"));
  if (!path) {
    Log::Warning("prefs", "neither XDG_DATA_HOME nor HOME is set; saving under the working directory");
    path = fs::path("isles") / "save.db";
  }
  std::error_code ec;
  fs::create_directories(path->parent_path(), ec);
  if (ec)
    Log::Warning("prefs",
                 "cannot create the save folder " + path->parent_path().string() + ": " + ec.message());
  return *path;
}

}  // namespace engine
