#pragma once
// Where the save file lives when the app is not given --save FILE: $XDG_DATA_HOME/isles/save.db, or
// ~/.local/share/isles/save.db when XDG_DATA_HOME is unset, empty or relative (as the XDG rules ask). The
// home folder is HOME's, or the password database's when HOME is unset.
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// The rule alone, from the two variables' values (empty = unset); nullopt when neither gives a folder.
std::optional<std::filesystem::path> SavePathFor(std::string_view xdgDataHome, std::string_view home);

// HOME, or when it is unset the home folder the password database gives this user (a service, `env -i` and
// some cron jobs start a program without HOME); empty when neither has one.
std::string HomeFolder();

// From the environment; creates the folder. Only when no home folder can be found at all does it fall back to
// "isles/save.db" under the working directory. A folder that cannot be made is logged here, and opening the
// store then runs in memory.
std::filesystem::path DefaultSavePath();

}  // namespace engine
