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

#include "tests/kit/ScratchFolder.h"

#include "BuildInfo.h"
#include "app/runner/GameSession.h"

namespace runner_test {

using testkit::ReadFile;
using testkit::ScratchFolder;
using testkit::WriteFile;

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
