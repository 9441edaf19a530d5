/*
 * Empties and remakes the folder a drill works in, and trims text for its one-line reports.
 */
#include "Drills.h"

#include <cstdio>
#include <system_error>

namespace reliability {

bool PrepareWorkFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  // Folders a read-only case left behind must be writable again before they can go.
  if (std::filesystem::exists(folder, ec)) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec))
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ec);
  }
  // remove_all does not treat a missing folder as an error, so a first run takes the same path as
  // a repeat.
  std::filesystem::remove_all(folder, ec);
  std::filesystem::create_directories(folder, ec);
  if (ec)
    std::fprintf(stderr, "isles_reliability: cannot make %s: %s\n", folder.c_str(), ec.message().c_str());
  return !ec;
}

std::string ShortText(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  while (!text.empty() && text.back() == ' ') text.pop_back();
  // 197 bytes and three dots make exactly 200, so a text of 201 bytes loses its last four.
  if (text.size() > 200) text = text.substr(0, 197) + "...";
  return text;
}

}  // namespace reliability
