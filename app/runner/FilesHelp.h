#pragma once
// The end of `isles --help`: where this run would keep its save and read its content, worked out from the
// environment and the executable's own location, so that a player sees the real paths, not the rules.
#include <filesystem>
#include <string>

namespace isles {

// "Files:" with the save and content lines and how to start over. Creates nothing.
std::string FilesHelpText(const std::filesystem::path& save, const std::filesystem::path& content);

// The save a run without --save uses, from XDG_DATA_HOME and HOME.
std::filesystem::path DefaultSaveForHelp();

}  // namespace isles
