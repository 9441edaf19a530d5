#pragma once
// Builds navigation meshes with Recast, and keeps built meshes in a cache folder so that the next load of the
// same scene skips the build. The cache key is a hash of the inputs and the settings; a file that is damaged
// or belongs to other inputs is logged, ignored and replaced.
#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class NavMeshBuilder {
 public:
  // nullptr (with a log line) when the input has no walkable area the agent fits on, or the build fails.
  // An empty `cacheDir` builds without the cache. Building a large scene takes a while: do it at load.
  static std::unique_ptr<NavMesh> Build(const NavBuildInput& input, const NavBuildSettings& settings,
                                        const std::filesystem::path& cacheDir = {});

  static std::uint64_t ContentHash(const NavBuildInput& input, const NavBuildSettings& settings);
  static std::filesystem::path CacheFile(const std::filesystem::path& cacheDir, std::uint64_t contentHash);
};

}  // namespace engine
