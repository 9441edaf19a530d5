// One game per save: while a game plays a save, a second game, a new game, an import and an export onto it
// are refused with the game's process id and change nothing, while a dump and an export of it still read
// it. A killed game leaves no lock behind, and SIGHUP ends a game as cleanly as SIGTERM.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "ChildProcess.h"
#include "Drills.h"
#include "SaveState.h"

namespace reliability {
namespace {
namespace fs = std::filesystem;

// The game is told to store its play clock under this key, so the drill can watch progress by
// reading the save directly.
constexpr const char* kClock = "drill_clock_ms";

// Starts a headless game that plays until stopped, and waits for its first saved frame.
std::optional<ChildProcess> StartGame(const DrillOptions& options, const fs::path& save, const fs::path& out,
                                      const fs::path& err) {
  std::vector<std::string> args{"--headless", "--seconds", "0", "--clock-key", kClock, "--save", save.string()};
  args.insert(args.end(), options.playArgs.begin(), options.playArgs.end());
  std::optional<ChildProcess> game = ChildProcess::Start(options.isles, args, out, err);
  if (!game) return game;
  // Up to 1000 polls 20 ms apart, so about 20 seconds plus the reads; a game that ends sooner
  // stops the wait early.
  for (int i = 0; i < 1000 && game->Running(); ++i) {
    // A save that yields no clock yet counts as 0 and is polled again.
    if (ReadIntDirect(save, kClock).value_or(0) > 0) return game;
    usleep(20000);
  }
  return std::nullopt;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

// Sends every rival command against one live game, then ends that game with SIGHUP and a second
// one with SIGKILL. The refusal cases must stay ahead of the SIGHUP, because they need the save to
// be held. Returns 2 when the set-up fails and 1 when a case does.
int RunOneGamePerSave(const DrillOptions& options) {
  if (!PrepareWorkFolder(options.workFolder)) return 2;
  const fs::path save = options.workFolder / "save.db";
  const fs::path other = options.workFolder / "other.db";
  const fs::path exported = options.workFolder / "exported.json";
  if (!MakePlayedSave(options, save, 20) || !MakePlayedSave(options, other, 5)) return 2;

  const fs::path gameOut = options.workFolder / "game.out", gameErr = options.workFolder / "game.err";
  std::optional<ChildProcess> game = StartGame(options, save, gameOut, gameErr);
  if (!game) {
    std::fprintf(stderr, "one-game-per-save: the game did not start playing: %s\n",
                 ShortText(ReadWholeFile(gameErr)).c_str());
    return 2;
  }
  // The process id ties a refusal to this very game: for process 4321 the message must contain
  // "(process 4321)".
  const std::string inUse = "in use by another game (process " + std::to_string(game->Pid()) + ")";

  int tried = 0, passed = 0;
  // Each case passes through here once, which keeps the two counts in step with the printed lines.
  auto judge = [&](const std::string& name, bool ok, const std::string& detail) {
    ++tried;
    passed += ok;
    PrintCase(name, (ok ? "ok | " : "FAILED | ") + ShortText(detail));
  };
  auto run = [&](std::vector<std::string> args) {
    return RunToEnd(options.isles, args, options.workFolder, std::chrono::seconds(60));
  };
  // A crash, a timeout or some other error does not count as a refusal: the run must exit with
  // status 1 and name the game holding the save.
  auto refused = [&](const RunResult& result) {
    return result.outcome.exited && result.outcome.status == 1 && Contains(result.err, inUse);
  };

  RunResult second = run({"--headless", "--seconds", "2", "--save", save.string()});
  judge("a second game on the save", refused(second), second.outcome.Describe() + ": " + second.err);
  RunResult fresh = run({"--headless", "--seconds", "2", "--new-game", "--save", save.string()});
  judge("a new game on the save", refused(fresh), fresh.outcome.Describe() + ": " + fresh.err);

  // The file written here is also the input of the import case below, so this run has to come
  // before it.
  RunResult exportRun = run({"--export-save", exported.string(), "--save", save.string()});
  judge("an export of the save in play",
        exportRun.outcome.exited && exportRun.outcome.status == 0 && Contains(exportRun.out, "exported"),
        exportRun.outcome.Describe() + ": " + exportRun.out + exportRun.err);
  const SaveReading dumped = ReadSave(options.isles, save, options.workFolder);
  judge("a dump of the save in play", dumped.ok && dumped.snapshot.Int(kClock).has_value(),
        dumped.ok ? std::to_string(dumped.snapshot.values.size()) + " values" : dumped.problem);

  RunResult imported = run({"--import-save", exported.string(), "--save", save.string()});
  // A refused import must stop before it touches anything, so even a backup of the save left in
  // the work folder fails the case.
  bool backups = false;
  for (const auto& entry : fs::directory_iterator(options.workFolder))
    backups = backups || Contains(entry.path().filename().string(), "save.db.backup-");
  judge("an import into the save in play", refused(imported) && !backups,
        imported.outcome.Describe() + ": " + imported.err + (backups ? " (a backup was made)" : ""));
  // The source is the idle save and the target is the one in play, so the refusal can only come
  // from the target.
  RunResult onto = run({"--export-save", save.string(), "--save", other.string()});
  judge("an export onto the save in play", refused(onto), onto.outcome.Describe() + ": " + onto.err);

  // The game was never disturbed: its save still goes forward.
  const long long before = ReadIntDirect(save, kClock).value_or(0);
  // The clock must grow within this second and a half, so at least one more save has to reach the
  // file in that time.
  usleep(1500000);
  const long long after = ReadIntDirect(save, kClock).value_or(0);
  judge("the game in play kept saving", after > before,
        "clock " + std::to_string(before) + " ms, then " + std::to_string(after) + " ms");

  game->Kill(SIGHUP);
  const ExitOutcome hungUp = game->Wait(std::chrono::seconds(60));
  const std::string out = ReadWholeFile(gameOut);
  // Stays at -1 when the output has no "ran " followed by a bracket, and the check for more than 0
  // then fails the case.
  double simulated = -1.0;
  if (const auto at = out.find("ran "); at != std::string::npos) {
    const auto open = out.find('(', at);
    if (open != std::string::npos) simulated = std::atof(out.c_str() + open + 1);
  }
  const long long saved = ReadIntDirect(save, kClock).value_or(0);
  // Up to 100 ms of play may be missing from the save: with 12.5 s reported, the saved clock must
  // be at least 12400 ms.
  const bool clean = hungUp.exited && hungUp.status == 0 && simulated > 0.0 &&
                     static_cast<double>(saved) >= simulated * 1000.0 - 100.0;
  judge("SIGHUP ends the game cleanly", clean,
        hungUp.Describe() + ", saved clock " + std::to_string(saved) + " ms of " + std::to_string(simulated) +
            " s played");

  // The first game has ended by now unless its wait ran out, so the same save and output files are
  // used again.
  std::optional<ChildProcess> killed = StartGame(options, save, gameOut, gameErr);
  bool freed = false;
  std::string detail = "the game did not start";
  if (killed) {
    // SIGKILL cannot be caught, so the game gets no chance to release the save itself. The wait
    // that follows lets it be gone before the next start tries the save.
    killed->Kill(SIGKILL);
    killed->Wait(std::chrono::seconds(10));
    RunResult after_kill = run({"--headless", "--seconds", "2", "--save", save.string()});
    freed = after_kill.outcome.exited && after_kill.outcome.status == 0;
    detail = "next start: " + after_kill.outcome.Describe() + " " + after_kill.err;
  }
  // If the second game never started, `freed` is still false and the case fails rather than being
  // skipped.
  judge("a killed game leaves the save free", freed, detail);

  std::printf("one-game-per-save: %d cases tried, %d passed, %d failed\n", tried, passed, tried - passed);
  return passed == tried ? 0 : 1;
}

}  // namespace reliability
