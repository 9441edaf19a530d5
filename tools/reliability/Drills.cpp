/*
 * Helpers the drills lean on: one empties the work folder, one has the game itself produce a save,
 * and the others turn output and folder contents into something a verdict can test or print.
 * PrepareWorkFolder comes first in a drill, because it deletes whatever the folder held, saves
 * included.
 */
#include "Drills.h"

#include <cstdio>
#include <system_error>

#include "ChildProcess.h"

namespace reliability {

bool PrepareWorkFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  // Folders a read-only case left behind must be writable again before they can go.
  if (std::filesystem::exists(folder, ec)) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec))
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ec);
  }
  std::filesystem::remove_all(folder, ec);
  std::filesystem::create_directories(folder, ec);
  if (ec) std::fprintf(stderr, "isles_reliability: cannot make %s: %s\n", folder.c_str(), ec.message().c_str());
  return !ec;
}

std::string ShortText(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  while (!text.empty() && text.back() == ' ') text.pop_back();
  // The cut keeps 197 characters and adds three dots, so a text of 450 ends up at exactly 200.
  if (text.size() > 200) text = text.substr(0, 197) + "...";
  return text;
}

int CountLines(const std::string& text) {
  int lines = 0;
  for (char c : text) lines += c == '\n';
  // An unfinished last line counts too: "a\nb" gives 2, "a\n" gives 1 and empty text gives 0.
  if (!text.empty() && text.back() != '\n') ++lines;
  return lines;
}

bool HasKeptAside(const std::filesystem::path& save) {
  std::error_code ec;
  // If the folder cannot be read, the iterator starts at its end and the answer is false.
  for (const auto& entry : std::filesystem::directory_iterator(save.parent_path(), ec))
    if (entry.path().filename().string().rfind(save.filename().string() + ".damaged-", 0) == 0) return true;
  return false;
}

bool MakePlayedSave(const DrillOptions& options, const std::filesystem::path& save, int seconds) {
  std::vector<std::string> args{"--headless", "--seconds", std::to_string(seconds),
                                "--new-game", "--save",    save.string()};
  args.insert(args.end(), options.playArgs.begin(), options.playArgs.end());
  const RunResult made = RunToEnd(options.isles, args, options.workFolder, std::chrono::seconds(120));
  std::error_code ec;
  // Exit status 0 is not enough by itself: the file must be there too.
  if (made.outcome.exited && made.outcome.status == 0 && std::filesystem::exists(save, ec)) return true;
  std::fprintf(stderr, "cannot make a played save: %s\n", ShortText(made.err).c_str());
  return false;
}

void PrintCase(const std::string& name, const std::string& verdict) {
  std::printf("%-52s %s\n", name.c_str(), verdict.c_str());
  // Flushed so that the line shows at once even when stdout is a pipe or a file.
  std::fflush(stdout);
}

}  // namespace reliability
