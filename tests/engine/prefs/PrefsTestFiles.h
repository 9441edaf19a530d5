#pragma once
// Files for the prefs tests: a scratch folder per test and whole-file reads and writes.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/SqlitePrefsStore.h"

namespace prefs_test {

namespace fs = std::filesystem;

class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (fs::temp_directory_path() / "isles-prefs-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so the string must be writable and holds the
    // real folder name afterwards.
    char* made = mkdtemp(pattern.data());
    EXPECT_NE(made, nullptr) << "cannot make a scratch folder";
    path_ = pattern;
  }
  ~ScratchDir() {
    // The error_code overload reports failure without throwing, which matters in a destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  // A copy would remove the same folder a second time.
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const fs::path& Path() const { return path_; }
  fs::path operator/(const char* name) const { return path_ / name; }

  // Names of the files in the folder that start with `prefix`.
  std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path_)) {
      const std::string name = entry.path().filename().string();
      // Searching backwards from position 0 can match only at the start, which makes this a prefix
      // test.
      if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    return names;
  }

 private:
  fs::path path_;
};

// Store options, spelled out (designated initializers would leave the other fields unnamed).
inline engine::SqlitePrefsOptions ReadOnly() {
  engine::SqlitePrefsOptions options;
  options.readOnly = true;
  return options;
}
inline engine::SqlitePrefsOptions SyncEvery(float seconds) {
  engine::SqlitePrefsOptions options;
  options.syncPeriodSeconds = seconds;
  return options;
}

inline std::string ReadFile(const fs::path& path) {
  // Binary mode keeps each byte as it is, so contents can be compared exactly.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace prefs_test
