// Unwritable saves: a save that can be read but not written is not damaged. On a read-only medium, or with
// companion files SQLite cannot open, the game loads every value and says in one line that nothing will be
// saved; dump and export read every value; nothing is moved aside. On a disk that fills up the game keeps
// saving once space is there again, and a run whose last frames could not be saved ends with status 1 and
// says how much play was lost.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "ChildProcess.h"
#include "Drills.h"
#include "MountSandbox.h"
#include "SaveState.h"

namespace reliability {
namespace {
namespace fs = std::filesystem;

constexpr const char* kClock = "drill_clock_ms";

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

constexpr long kNoLimit = 1L << 40;

// The soft limit only: lifting it again needs no privilege, as long as the hard limit stays up.
bool SetFileSizeLimit(int pid, long bytes, std::string* why) {
  const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(kNoLimit)};
  if (prlimit(pid, RLIMIT_FSIZE, &limit, nullptr) == 0) return true;
  *why = std::string("cannot change the game's file size limit: ") + std::strerror(errno);
  return false;
}

struct Context {
  const DrillOptions& options;
  fs::path good;
  SaveReading goodValues;
  RunResult Run(std::vector<std::string> args) const {
    return RunToEnd(options.isles, args, options.workFolder, std::chrono::seconds(60));
  }
};

// The game on a save it may read but not write: it plays, says so once, and every value is read back.
std::string JudgeReadOnly(const Context& context, const fs::path& save) {
  const RunResult game = context.Run({"--headless", "--seconds", "2", "--save", save.string()});
  if (!game.outcome.exited || game.outcome.status != 0) return "game: " + game.outcome.Describe() + " " + game.err;
  if (CountLines(game.err) != 1 || !Contains(game.err, "nothing will be saved"))
    return "game said " + std::to_string(CountLines(game.err)) + " lines: " + ShortText(game.err);
  if (HasKeptAside(save)) return "a good save was moved aside as damaged";
  const SaveReading dumped = ReadSave(context.options.isles, save, context.options.workFolder);
  if (!dumped.ok) return "dump: " + dumped.problem;
  if (dumped.snapshot.values != context.goodValues.snapshot.values)
    return "dump read " + std::to_string(dumped.snapshot.values.size()) + " values of " +
           std::to_string(context.goodValues.snapshot.values.size());
  const fs::path exported = context.options.workFolder / "exported.json";
  const RunResult exportRun = context.Run({"--export-save", exported.string(), "--save", save.string()});
  const std::string expected = "exported " + std::to_string(dumped.snapshot.values.size()) + " values";
  if (!exportRun.outcome.exited || exportRun.outcome.status != 0 || !Contains(exportRun.out, expected))
    return "export: " + exportRun.outcome.Describe() + " " + ShortText(exportRun.out + exportRun.err);
  return "ok | " + ShortText(game.err);
}

std::string ReadOnlyMedium(const Context& context, bool mounts) {
  if (!mounts) return "skipped: no private mounts here";
  const fs::path disk = context.options.workFolder / "read-only-medium";
  std::string why;
  if (!MountSmallDisk(disk, 8L << 20, &why)) return "skipped: " + why;
  fs::copy_file(context.good, disk / "save.db");
  if (!MakeReadOnly(disk, &why)) return "skipped: " + why;
  return JudgeReadOnly(context, disk / "save.db");
}

std::string CompanionCannotBeOpened(const Context& context, const char* companion) {
  const fs::path folder = context.options.workFolder / (std::string("companion") + companion);
  fs::create_directories(folder);
  const fs::path save = folder / "save.db";
  fs::copy_file(context.good, save);
  // A link to itself where the file should be: no one can open it, root included.
  fs::create_symlink(save.filename().string() + companion, save.string() + companion);
  std::string verdict = JudgeReadOnly(context, save);
  if (verdict.rfind("ok", 0) != 0) return verdict;
  std::error_code ec;
  fs::remove(save.string() + companion, ec);
  const RunResult next = context.Run({"--headless", "--seconds", "2", "--save", save.string()});
  if (!next.outcome.exited || next.outcome.status != 0 || !next.err.empty())
    return "once the link was gone: " + next.outcome.Describe() + " " + ShortText(next.err);
  return verdict;
}

double SimulatedSecondsIn(const std::string& printed) {
  const auto at = printed.find("ran ");
  if (at == std::string::npos) return -1.0;
  const auto open = printed.find('(', at);
  return open == std::string::npos ? -1.0 : std::atof(printed.c_str() + open + 1);
}

bool WaitFor(const std::function<bool()>& condition, int millis) {
  for (int waited = 0; waited < millis; waited += 20) {
    if (condition()) return true;
    usleep(20000);
  }
  return condition();
}

// The disk fills while the game plays: from that moment no write of the save may land (the game's file size
// limit drops below the first page past the header: every write to the database and its log fails as on a
// full disk, while the game's few lines of output still fit in their files). With `spaceReturns` the limit is
// lifted again and saving must resume, the run ending cleanly with its last frame saved; without, the run
// must end with status 1 and say how much play was lost, the save holding what it held when the disk filled.
std::string DiskFillsDuringPlay(const Context& context, bool spaceReturns) {
  const fs::path folder = context.options.workFolder / (spaceReturns ? "disk-fills-and-frees" : "disk-stays-full");
  fs::create_directories(folder);
  const fs::path save = folder / "save.db";
  fs::copy_file(context.good, save);
  std::vector<std::string> args{"--headless", "--seconds", "0", "--clock-key", kClock, "--save", save.string()};
  args.insert(args.end(), context.options.playArgs.begin(), context.options.playArgs.end());
  const fs::path out = folder / "game.out", err = folder / "game.err";
  std::optional<ChildProcess> game = ChildProcess::Start(context.options.isles, args, out, err, kNoLimit);
  if (!game) return "cannot start the game";
  if (!WaitFor([&] { return ReadIntDirect(save, kClock).value_or(0) > 0; }, 20000)) return "the game did not play";
  std::string why;
  if (!SetFileSizeLimit(game->Pid(), 4096, &why)) return "skipped: " + why;
  if (!WaitFor([&] { return Contains(ReadWholeFile(err), "cannot write save file"); }, 20000))
    return "the game never said it could not write: " + ShortText(ReadWholeFile(err));
  const long long whenFull = ReadIntDirect(save, kClock).value_or(0);
  if (spaceReturns) {
    if (!SetFileSizeLimit(game->Pid(), kNoLimit, &why)) return why;
    // Retried at the store's sync period (3 s of real time).
    if (!WaitFor([&] { return ReadIntDirect(save, kClock).value_or(0) > whenFull; }, 20000))
      return "saving did not resume once there was space";
  } else {
    usleep(500000);
  }
  game->Kill(SIGTERM);
  const ExitOutcome ended = game->Wait(std::chrono::seconds(60));
  const std::string said = ReadWholeFile(err);
  const double simulated = SimulatedSecondsIn(ReadWholeFile(out));
  const long long saved = ReadIntDirect(save, kClock).value_or(0);
  if (spaceReturns) {
    if (!ended.exited || ended.status != 0) return "game: " + ended.Describe() + " " + ShortText(said);
    if (static_cast<double>(saved) < simulated * 1000.0 - 100.0)
      return "saved clock " + std::to_string(saved) + " ms of " + std::to_string(simulated) + " s played";
    return "ok | resumed after " + std::to_string(whenFull) + " ms; " + ShortText(said);
  }
  if (!ended.exited || ended.status != 1) return "game: " + ended.Describe() + " instead of exit 1";
  if (!Contains(said, "of play are lost")) return "no line saying what was lost: " + ShortText(said);
  if (saved != whenFull) return "the save changed while the disk was full";
  const RunResult next = context.Run({"--headless", "--seconds", "2", "--save", save.string()});
  if (!next.outcome.exited || next.outcome.status != 0 || !next.err.empty())
    return "next start with space: " + next.outcome.Describe() + " " + ShortText(next.err);
  const auto lost = said.find("isles: ");
  return "ok | " + ShortText(lost == std::string::npos ? said : said.substr(lost));
}

// A disk a little larger than the save: the log fills it again and again; every frame must still reach the
// file, and a SIGTERM ends the run cleanly with the last frame saved.
std::string SmallDisk(const Context& context, bool mounts) {
  if (!mounts) return "skipped: no private mounts here";
  const fs::path disk = context.options.workFolder / "small-disk";
  std::string why;
  const long size = static_cast<long>(fs::file_size(context.good)) + (512L << 10);
  if (!MountSmallDisk(disk, size, &why)) return "skipped: " + why;
  const fs::path save = disk / "save.db";
  fs::copy_file(context.good, save);
  std::vector<std::string> args{"--headless", "--seconds", "0", "--clock-key", kClock, "--save", save.string()};
  args.insert(args.end(), context.options.playArgs.begin(), context.options.playArgs.end());
  const fs::path out = context.options.workFolder / "small-disk.out",
                 err = context.options.workFolder / "small-disk.err";
  std::optional<ChildProcess> game = ChildProcess::Start(context.options.isles, args, out, err);
  if (!game) return "cannot start the game";
  usleep(4000000);
  game->Kill(SIGTERM);
  const ExitOutcome ended = game->Wait(std::chrono::seconds(60));
  const std::string said = ReadWholeFile(err);
  const double simulated = SimulatedSecondsIn(ReadWholeFile(out));
  const long long saved = ReadIntDirect(save, kClock).value_or(0);
  if (!ended.exited || ended.status != 0) return "game: " + ended.Describe() + " " + ShortText(said);
  if (simulated < 10.0 || static_cast<double>(saved) < simulated * 1000.0 - 100.0)
    return "saved clock " + std::to_string(saved) + " ms of " + std::to_string(simulated) + " s played";
  return "ok | " + std::to_string(saved) + " ms of play saved" + (said.empty() ? "" : ", said: " + ShortText(said));
}

}  // namespace

int RunUnwritableSaves(const DrillOptions& options) {
  // First, while the process has no threads: a user namespace can only be entered then.
  std::string why;
  const bool mounts = EnterPrivateMounts(&why);
  if (!mounts)
    std::printf("private mounts are not available here (%s): cases that need them are skipped\n", why.c_str());
  if (!PrepareWorkFolder(options.workFolder)) return 2;
  Context context{options, options.workFolder / "good.db", {}};
  if (!MakePlayedSave(options, context.good, 20)) return 2;
  context.goodValues = ReadSave(options.isles, context.good, options.workFolder);
  if (!context.goodValues.ok) return 2;

  int tried = 0, passed = 0, skipped = 0;
  auto report = [&](const std::string& name, const std::string& verdict) {
    if (verdict.rfind("skipped", 0) == 0) {
      ++skipped;
    } else {
      ++tried;
      passed += verdict.rfind("ok", 0) == 0;
    }
    PrintCase(name, verdict);
  };
  report("a read-only medium", ReadOnlyMedium(context, mounts));
  report("an index file (-shm) that cannot be opened", CompanionCannotBeOpened(context, "-shm"));
  report("a log file (-wal) that cannot be opened", CompanionCannotBeOpened(context, "-wal"));
  report("a disk that fills during play and frees again", DiskFillsDuringPlay(context, true));
  report("a disk that fills during play and stays full", DiskFillsDuringPlay(context, false));
  report("a small disk that the log fills", SmallDisk(context, mounts));
  std::printf("unwritable-saves: %d cases tried, %d passed, %d failed, %d skipped\n", tried, passed, tried - passed,
              skipped);
  return passed == tried ? 0 : 1;
}

}  // namespace reliability
