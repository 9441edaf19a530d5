#pragma once
// What the runner tests share: a scratch folder for save files, a FILE* whose lines can be read back (a real
// file, so that a forked child's lines land there too), and session options on the test arena.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "BuildInfo.h"
#include "app/runner/GameSession.h"

namespace runner_test {

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "isles-runner-XXXXXX").string();
    EXPECT_NE(mkdtemp(pattern.data()), nullptr) << "cannot make a scratch folder";
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::filesystem::path operator/(const char* name) const { return path_ / name; }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class CapturedLines {
 public:
  CapturedLines() : file_(std::tmpfile()) {}
  ~CapturedLines() {
    if (file_ != nullptr) std::fclose(file_);
  }
  CapturedLines(const CapturedLines&) = delete;
  CapturedLines& operator=(const CapturedLines&) = delete;

  std::FILE* File() { return file_; }
  std::vector<std::string> Lines() {
    std::fflush(file_);
    std::rewind(file_);
    std::vector<std::string> lines;
    std::string line;
    for (int c; (c = std::fgetc(file_)) != EOF;) {
      if (c == '\n') {
        lines.push_back(line);
        line.clear();
      } else {
        line.push_back(static_cast<char>(c));
      }
    }
    std::fseek(file_, 0, SEEK_END);
    return lines;
  }
  std::vector<nlohmann::json> Json() {
    std::vector<nlohmann::json> parsed;
    for (const std::string& line : Lines()) parsed.push_back(nlohmann::json::parse(line));
    return parsed;
  }

 private:
  std::FILE* file_;
};

inline std::filesystem::path ArenaContent() {
  return std::filesystem::path(isles::build::kSourceDir) / "tests/app/runner/content";
}

inline isles::SessionOptions ArenaOptions(const std::filesystem::path& save) {
  isles::SessionOptions options;
  options.savePath = save;
  options.contentRoot = ArenaContent().string();
  return options;
}

}  // namespace runner_test
