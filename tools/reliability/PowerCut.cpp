// Power cut: while the game plays, its save (the database and its write-ahead log) is copied at random
// moments, as a machine losing power would leave the disk. Each copy must open as the game opens it, pass
// SQLite's integrity check, keep every promise of progress made by the copy before it, and have lost no more
// than a few seconds of play: the game stores its play clock under a key for this (--clock-key).
// With --away, a short first run makes the save and the game then starts that long after it, so the cuts
// land while it plays out the time away: the time each copy records must never run back.
#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <thread>

#include "ChildProcess.h"
#include "Drills.h"
#include "ProgressRules.h"
#include "SaveState.h"

namespace reliability {
namespace {
namespace fs = std::filesystem;
constexpr const char* kClockKey = "reliability_clock_ms";

// The database first and its log after, like a disk whose writes reached it in no particular order.
bool CopySave(const fs::path& save, const fs::path& copy) {
  std::error_code ec;
  fs::copy_file(save, copy, fs::copy_options::overwrite_existing, ec);
  if (ec) return false;
  const fs::path wal = save.string() + "-wal";
  if (fs::exists(wal, ec)) fs::copy_file(wal, copy.string() + "-wal", fs::copy_options::overwrite_existing, ec);
  return true;
}
}  // namespace

int RunPowerCut(const DrillOptions& options) {
  if (!PrepareWorkFolder(options.workFolder)) return 2;
  const fs::path save = options.workFolder / "power.db";
  std::vector<std::string> args{"--headless", "--seconds", "0", "--save", save.string(), "--clock-key", kClockKey};
  if (options.awayMinutes > 0) {
    const std::vector<std::string> first{"--headless", "--seconds", "5", "--new-game", "--save", save.string()};
    std::optional<ChildProcess> maker =
        ChildProcess::Start(options.isles, first, options.workFolder / "game.out", options.workFolder / "game.err");
    if (!maker || !maker->Wait(std::chrono::seconds(120)).exited ||
        !MoveRecordedClockBack(save, options.awayMinutes)) {
      std::fprintf(stderr, "power-cut: the first run did not leave a save with a recorded time\n");
      return 2;
    }
  } else {
    args.push_back("--new-game");
  }
  args.insert(args.end(), options.playArgs.begin(), options.playArgs.end());
  std::optional<ChildProcess> game =
      ChildProcess::Start(options.isles, args, options.workFolder / "game.out", options.workFolder / "game.err");
  if (!game) return 2;

  std::mt19937 random(options.seed);
  std::uniform_int_distribution<int> moment(options.minMillis, options.maxMillis);
  std::vector<std::string> violations;
  SaveSnapshot previous;
  std::optional<long long> previousClock;
  int cuts = 0, opened = 0;
  double worstLoss = 0.0;
  for (int cut = 0; cut < options.count && game->Running(); ++cut) {
    std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
    const fs::path copy = options.workFolder / ("cut-" + std::to_string(cut) + ".db");
    if (!CopySave(save, copy)) continue;  // not made yet: the game is still starting
    ++cuts;
    const std::optional<long long> liveClock = ReadIntDirect(save, kClockKey);

    const std::string integrity = IntegrityCheck(copy);
    if (integrity != "ok") violations.push_back("cut " + std::to_string(cut) + ": integrity check: " + integrity);
    const SaveReading reading = ReadSave(options.isles, copy, options.workFolder);
    if (!reading.ok || reading.warnings.find("unusable") != std::string::npos) {
      violations.push_back("cut " + std::to_string(cut) + ": " +
                           ShortText(reading.ok ? reading.warnings : reading.problem));
      continue;
    }
    ++opened;
    for (const std::string& broken : ProgressViolations(previous, reading.snapshot))
      violations.push_back("cut " + std::to_string(cut) + ": " + broken);
    for (const std::string& broken : ConsistencyViolations(reading.snapshot))
      violations.push_back("cut " + std::to_string(cut) + ": " + broken);
    const std::optional<long long> recorded = RecordedClock(reading.snapshot);
    if (previousClock && (!recorded || *recorded < *previousClock))
      violations.push_back("cut " + std::to_string(cut) + ": the recorded time ran back");
    if (recorded) previousClock = recorded;
    previous = reading.snapshot;
    const std::optional<long long> copyClock = reading.snapshot.Int(kClockKey);
    if (liveClock && copyClock) worstLoss = std::max(worstLoss, (*liveClock - *copyClock) / 1000.0);
  }
  const bool diedEarly = !game->Running();
  game->Kill(SIGKILL);
  const ExitOutcome outcome = game->Wait(std::chrono::seconds(10));
  if (diedEarly)
    violations.push_back("the game ended during the drill (" + outcome.Describe() +
                         "): " + ShortText(ReadWholeFile(options.workFolder / "game.err")));

  for (const std::string& line : violations) std::printf("violation: %s\n", line.c_str());
  std::printf("power-cut: %d cuts, %d copies opened, %zu violations, at most %.2f seconds of play lost\n", cuts,
              opened, violations.size(), worstLoss);
  return violations.empty() ? 0 : 1;
}

}  // namespace reliability
