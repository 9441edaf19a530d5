/*
 * Works out the default save path in two parts: SavePathFor() applies the rule to plain strings,
 * while DefaultSavePath() gathers its inputs from the environment and the password database, then
 * makes the folder.
 */
#include "engine/prefs/SavePaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// Unset and empty both come back as "". The view points into the environment, so it holds only
// until that variable is changed.
std::string_view Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

std::string AccountHome() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 16384));
  passwd entry{};
  passwd* found = nullptr;
  // A user without an entry gives a return of 0 with found null, hence both tests. The entry's
  // strings live in buffer, so pw_dir must be copied out before returning.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return {};
  return found->pw_dir != nullptr ? found->pw_dir : "";
}
}  // namespace

std::optional<fs::path> SavePathFor(std::string_view xdgDataHome, std::string_view home) {
  // With "data" and "/home/u", the relative first value is passed over and the result is
  // /home/u/.local/share/isles/save.db.
  if (!xdgDataHome.empty() && fs::path(xdgDataHome).is_absolute())
    return fs::path(xdgDataHome) / "isles" / "save.db";
  if (!home.empty()) return fs::path(home) / ".local" / "share" / "isles" / "save.db";
  return std::nullopt;
}

std::string HomeFolder() {
  std::string home(Variable("HOME"));
  if (home.empty()) home = AccountHome();
  return home;
}

fs::path DefaultSavePath() {
  std::optional<fs::path> path = SavePathFor(Variable("XDG_DATA_HOME"), HomeFolder());
  if (!path) {
    Log::Warning("prefs",
                 "no XDG_DATA_HOME, no HOME and no home folder for this user; saving under the "
                 "working directory");
    path = fs::path("isles") / "save.db";
  }
  // The error_code overload reports failure without throwing, so the path is returned either way.
  std::error_code ec;
  fs::create_directories(path->parent_path(), ec);
  if (ec)
    Log::Warning("prefs", "cannot create the save folder " + path->parent_path().string() + ": " + ec.message());
  return *path;
}

}  // namespace engine
