#pragma once
// What the benchmarks of the app's own session share: a scratch folder of their own for the save files (gone
// with everything in it when the benchmark ends), the session's options on a save there with the source
// tree's content, and the save fixtures of bench/fixtures imported into it.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "BuildInfo.h"
#include "app/runner/GameSession.h"
#include "app/runner/SaveTransfer.h"

namespace bench {

class ScratchFolder {
 public:
  explicit ScratchFolder(const char* name) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  bool Made() const { return !path_.empty(); }
  std::filesystem::path File(const char* name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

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
