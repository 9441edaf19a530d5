#pragma once
// A save of its own in a fresh temporary folder, removed with everything in it when this goes: for runs that
// must never touch the player's game (a scenario without --save, a replay).
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace isles {

class ScratchSave {
 public:
  explicit ScratchSave(const char* prefix = "isles-script") {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
  }
  ~ScratchSave() {
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
  }
  ScratchSave(const ScratchSave&) = delete;
  ScratchSave& operator=(const ScratchSave&) = delete;

  bool Ok() const { return !folder_.empty(); }
  std::filesystem::path Folder() const { return folder_; }
  std::filesystem::path File() const { return folder_ / "save.db"; }

 private:
  std::filesystem::path folder_;
};

}  // namespace isles
