#pragma once
// What the benchmarks of the app's own session share: the session's options on a save (a ScratchSave, gone
// with its folder when the benchmark ends) with the source tree's content, and the save fixtures of
// bench/fixtures imported into it.
#include <filesystem>
#include <string>

#include "BuildInfo.h"
#include "app/runner/GameSession.h"
#include "app/runner/SaveTransfer.h"
#include "app/runner/ScratchSave.h"

namespace bench {

inline isles::SessionOptions SessionOn(const std::filesystem::path& save) {
  isles::SessionOptions options;
  options.savePath = save;
  options.contentRoot = std::string(isles::build::kSourceDir) + "/content";
  return options;
}

// Replaces `save` with a fixture of the source tree ("/bench/fixtures/…"); false when it does not import.
inline bool ImportFixture(const std::filesystem::path& save, const char* fixture) {
  return isles::ImportSave(save, std::string(isles::build::kSourceDir) + fixture).exitCode == 0;
}

}  // namespace bench
