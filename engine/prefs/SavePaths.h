#pragma once
// Where the save file lives when the app is not given --save FILE: $XDG_DATA_HOME/isles/save.db, or
// ~/.local/share/isles/save.db when XDG_DATA_HOME is unset, empty or relative (as the XDG rules ask).
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// The rule alone, from the two variables' values (empty = unset); nullopt when neither gives a folder.
std::optional<std::filesystem::path> SavePathFor(std::string_view xdgDataHome, std::string_view home);

// From the environment; creates the folder. With neither variable set, falls back to "isles/save.db" under
// the working directory. A folder that cannot be made is logged here, and opening the store then runs in
// memory.
std::filesystem::path DefaultSavePath();

}  // namespace engine
