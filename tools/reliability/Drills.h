#pragma once
// The save-reliability drills of `isles_reliability`. Each runs the real `isles` executable against saves in
// a work folder of its own, prints one line per event worth seeing and a summary line, and returns the exit
// status of the tool: 0 when every promise held, 1 when one broke, 2 for bad use.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace reliability {

struct DrillOptions {
  std::filesystem::path isles;        // the game's executable
  std::filesystem::path workFolder;   // saves and copies go here (made if missing, emptied first)
  std::filesystem::path contentRoot;  // the content to damage (bad-content), or empty for the game's own
  int count = 20;                     // kills, cuts or cases
  std::uint32_t seed = 1;
  int minMillis = 100;  // kill or cut moments are drawn from [minMillis, maxMillis]
  int maxMillis = 2500;
  std::vector<std::string> playArgs;  // how a run plays; the drills add --headless and --save
  // crash-loop and power-cut: each run starts this long after its save's last frame (its recorded time is
  // moved back), so that it begins by playing out the time away; 0: no time away.
  int awayMinutes = 0;
};

int RunCrashLoop(const DrillOptions& options);
int RunPowerCut(const DrillOptions& options);
int RunDamagedSaves(const DrillOptions& options);
int RunBadContent(const DrillOptions& options);
int RunOneGamePerSave(const DrillOptions& options);
int RunPlantedSaves(const DrillOptions& options);
int RunUnwritableSaves(const DrillOptions& options);

// Shared by the drills.
bool PrepareWorkFolder(const std::filesystem::path& folder);
std::string ShortText(std::string text);  // one line, at most 200 characters
int CountLines(const std::string& text);
// Whether a "<save>.damaged-..." file is beside the save.
bool HasKeptAside(const std::filesystem::path& save);
// A save the bot has played in for `seconds` (so that it holds values), made with --new-game; false (and a
// line on stderr) when the game could not make it.
bool MakePlayedSave(const DrillOptions& options, const std::filesystem::path& save, int seconds);
// One case's line: the name, then what was found.
void PrintCase(const std::string& name, const std::string& verdict);

}  // namespace reliability
