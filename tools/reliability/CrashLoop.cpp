// Crash loop: the game plays on one save and is killed with SIGKILL at random moments; after every kill the
// save must open as the game opens it, pass SQLite's integrity check and keep every promise of progress.
// With --away, every relaunch finds its save closed that long and is killed while it plays the time out: the
// recorded time must then have moved on from where the run began, never back.
#include <signal.h>

#include <cstdio>
#include <random>
#include <thread>

#include "ChildProcess.h"
#include "Drills.h"
#include "ProgressRules.h"
#include "SaveState.h"

namespace reliability {

int RunCrashLoop(const DrillOptions& options) {
  if (!PrepareWorkFolder(options.workFolder)) return 2;
  const std::filesystem::path save = options.workFolder / "crash.db";
  std::mt19937 random(options.seed);
  std::uniform_int_distribution<int> moment(options.minMillis, options.maxMillis);

  SaveSnapshot previous;
  int kills = 0, relaunches = 0, endedEarly = 0;
  std::vector<std::string> violations;
  for (int round = 0; round < options.count; ++round) {
    std::vector<std::string> args{"--headless", "--seconds", "0", "--save", save.string()};
    if (round == 0) args.push_back("--new-game");
    std::optional<long long> awayFrom;
    if (round > 0 && options.awayMinutes > 0) awayFrom = MoveRecordedClockBack(save, options.awayMinutes);
    args.insert(args.end(), options.playArgs.begin(), options.playArgs.end());
    std::optional<ChildProcess> game =
        ChildProcess::Start(options.isles, args, options.workFolder / "game.out", options.workFolder / "game.err");
    if (!game) {
      std::fprintf(stderr, "crash-loop: cannot start %s\n", options.isles.c_str());
      return 2;
    }
    if (round > 0) ++relaunches;
    std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
    if (game->Running()) {
      game->Kill(SIGKILL);
      ++kills;
    } else {
      ++endedEarly;
    }
    const ExitOutcome outcome = game->Wait(std::chrono::seconds(10));
    if (outcome.exited && outcome.status != 0) {
      violations.push_back("round " + std::to_string(round) + ": the game failed by itself (" + outcome.Describe() +
                           "): " + ShortText(ReadWholeFile(options.workFolder / "game.err")));
    }

    const std::string integrity = IntegrityCheck(save);
    if (integrity != "ok")
      violations.push_back("round " + std::to_string(round) + ": integrity check: " + integrity);
    const SaveReading reading = ReadSave(options.isles, save, options.workFolder);
    if (!reading.ok) {
      violations.push_back("round " + std::to_string(round) + ": " + ShortText(reading.problem));
      continue;
    }
    if (reading.warnings.find("unusable") != std::string::npos)
      violations.push_back("round " + std::to_string(round) +
                           ": the save was found damaged: " + ShortText(reading.warnings));
    for (const std::string& broken : ProgressViolations(previous, reading.snapshot))
      violations.push_back("round " + std::to_string(round) + ": " + broken);
    for (const std::string& broken : ConsistencyViolations(reading.snapshot))
      violations.push_back("round " + std::to_string(round) + ": " + broken);
    if (awayFrom) {
      const std::optional<long long> recorded = RecordedClock(reading.snapshot);
      if (!recorded || *recorded < *awayFrom)
        violations.push_back("round " + std::to_string(round) + ": the recorded time went back from " +
                             std::to_string(*awayFrom) + " during the time away");
    }
    previous = reading.snapshot;
  }

  for (const std::string& line : violations) std::printf("violation: %s\n", line.c_str());
  const auto money = previous.Int("money");
  const auto island = previous.Int("island");
  std::printf(
      "crash-loop: %d kills, %d relaunches, %d runs ended before their kill, %zu violations; "
      "the save ends with %zu values, money %lld, island %lld\n",
      kills, relaunches, endedEarly, violations.size(), previous.values.size(), money.value_or(-1),
      island.value_or(-1));
  return violations.empty() ? 0 : 1;
}

}  // namespace reliability
