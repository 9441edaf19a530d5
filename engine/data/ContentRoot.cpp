/*
 * Finds the folder to read content from: it lists candidate paths in order of preference,
 * beginning with one relative to the running executable, and takes the first that is a directory.
 */
#include "engine/data/ContentRoot.h"

#include <system_error>

#include "BuildInfo.h"

namespace engine {
namespace fs = std::filesystem;

std::vector<fs::path> ContentRootCandidates(const fs::path& executable) {
  std::vector<fs::path> candidates;
  if (!executable.empty())
    candidates.push_back((executable.parent_path() / isles::build::kContentFromExecutable).lexically_normal());
  candidates.emplace_back("content");
  candidates.push_back(fs::path(isles::build::kSourceDir) / "content");
  return candidates;
}

fs::path PickContentRoot(const std::vector<fs::path>& candidates) {
  for (const fs::path& candidate : candidates) {
    std::error_code ec;
    // With an error_code a path that cannot be examined gives false instead of throwing, so the
    // search moves on.
    if (fs::is_directory(candidate, ec)) return candidate;
  }
  return candidates.empty() ? fs::path("content") : candidates.back();
}

fs::path RunningExecutable() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self;
}

fs::path DefaultContentRoot() { return PickContentRoot(ContentRootCandidates(RunningExecutable())); }

}  // namespace engine
