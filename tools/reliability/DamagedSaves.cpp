// Damaged saves: a table of ways a save file goes bad. For each, the game must start, say what happened in
// one line, keep the damaged file aside where there is one, and not crash; the next start must be quiet.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <random>

#include "ChildProcess.h"
#include "Drills.h"
#include "SaveState.h"

namespace reliability {
namespace {
namespace fs = std::filesystem;

struct DamageCase {
  DamageCase(std::string caseName, std::function<bool(const fs::path&, std::string*)> spoil, bool kept = true,
             bool unnoticed = false)
      : name(std::move(caseName)), damage(std::move(spoil)), keptAside(kept), mayGoUnnoticed(unnoticed) {}
  std::string name;
  // Spoils the save at `save` (a good one is there when it runs); returns false when the case cannot be
  // made on this machine, with the reason in `skip`.
  std::function<bool(const fs::path& save, std::string* skip)> damage;
  bool keptAside;  // the damaged file must be found moved aside afterwards
  // Damage SQLite cannot see (free pages cut off, bytes in unused space): starting quietly is fine as long as
  // every value is still there.
  bool mayGoUnnoticed;
};

std::string Slurp(const fs::path& file) { return ReadWholeFile(file); }
void Spit(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::vector<DamageCase> Cases(std::mt19937& random, const fs::path& isles, const fs::path& work) {
  std::vector<DamageCase> cases;
  for (int i = 0; i < 4; ++i) {
    cases.emplace_back(
        "truncated (" + std::to_string(i + 1) + ")",
        [&random](const fs::path& save, std::string*) {
          std::string bytes = Slurp(save);
          std::uniform_int_distribution<std::size_t> length(1, bytes.size() - 1);
          bytes.resize(length(random));
          Spit(save, bytes);
          return true;
        },
        true, true);
  }
  for (int i = 0; i < 4; ++i) {
    cases.emplace_back(
        "random bytes overwritten (" + std::to_string(i + 1) + ")",
        [&random, header = i < 2](const fs::path& save, std::string*) {
          std::string bytes = Slurp(save);
          std::uniform_int_distribution<std::size_t> at(0, bytes.size() - 1);
          std::uniform_int_distribution<int> byte(0, 255);
          // The first two cases also hit the 100-byte header; the others only the pages, where
          // some damage (free space) cannot be seen.
          for (int n = 0; n < 64; ++n) {
            const std::size_t where = at(random);
            bytes[header && n % 2 == 0 ? where % 100 : std::max<std::size_t>(where, 100)] = char(byte(random));
          }
          Spit(save, bytes);
          return true;
        },
        false, true);
  }
  cases.emplace_back("zero-length file", [](const fs::path& save, std::string*) {
    Spit(save, "");
    return true;
  });
  cases.emplace_back("a file of another format", [](const fs::path& save, std::string*) {
    Spit(save, "{\"isles_save\": 1, \"prefs\": {\"money\": 100}}\n");
    return true;
  });
  cases.emplace_back("a picture instead of a save", [](const fs::path& save, std::string*) {
    Spit(save, std::string("\x89PNG\r\n\x1a\n", 8) + std::string(3000, '\x42'));
    return true;
  });
  cases.emplace_back("a write-ahead log without its database", [isles, work](const fs::path& save, std::string*) {
    // A real log: a run killed in the middle of play leaves one.
    std::optional<ChildProcess> game = ChildProcess::Start(
        isles, {"--headless", "--seconds", "0", "--save", save.string()}, work / "wal.out", work / "wal.err");
    if (!game) return false;
    for (int i = 0; i < 400 && !fs::exists(save.string() + "-wal"); ++i) usleep(10000);
    usleep(300000);
    game->Kill(SIGKILL);
    game->Wait(std::chrono::seconds(5));
    std::error_code ec;
    fs::remove(save, ec);
    return true;
  });
  cases.emplace_back(
      "a read-only folder",
      [](const fs::path& save, std::string* skip) {
        if (geteuid() == 0) {
          *skip = "root ignores file permissions";
          return false;
        }
        fs::permissions(save.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
        fs::permissions(save, fs::perms::owner_read);
        return true;
      },
      false);
  return cases;
}

struct CaseOutcome {
  bool passed = false;
  std::string said;  // the game's line about it
  std::string verdict;
};

CaseOutcome Judge(const DamageCase& damageCase, const RunResult& first, const RunResult& second,
                  const fs::path& save, bool intact) {
  CaseOutcome outcome;
  outcome.said = ShortText(first.err);
  const bool quiet = CountLines(first.err) == 0;
  if (!first.outcome.exited || first.outcome.status != 0) {
    outcome.verdict = "first start: " + first.outcome.Describe();
  } else if (CountLines(first.err) > 1 || (quiet && !damageCase.mayGoUnnoticed)) {
    outcome.verdict = "said " + std::to_string(CountLines(first.err)) + " lines instead of one";
  } else if (quiet && !intact) {
    outcome.verdict = "started quietly on a save that lost values";
  } else if (quiet) {
    outcome.passed = true;
    outcome.verdict = "ok (the damage touched nothing in use)";
    return outcome;
  } else if (damageCase.keptAside && !HasKeptAside(save)) {
    outcome.verdict = "the damaged file was not kept aside";
  } else if (!second.outcome.exited || second.outcome.status != 0) {
    outcome.verdict = "second start: " + second.outcome.Describe();
  } else {
    outcome.passed = true;
    outcome.verdict = "ok";
  }
  return outcome;
}

}  // namespace

int RunDamagedSaves(const DrillOptions& options) {
  if (!PrepareWorkFolder(options.workFolder)) return 2;
  const fs::path good = options.workFolder / "good.db";
  SaveReading goodValues;
  const std::vector<std::string> quick{"--headless", "--seconds", "2"};
  {
    // A save worth damaging: one in which the bot has played a while, so that it holds values.
    std::vector<std::string> args{"--headless", "--seconds", "40", "--new-game", "--save", good.string()};
    args.insert(args.end(), options.playArgs.begin(), options.playArgs.end());
    const RunResult made = RunToEnd(options.isles, args, options.workFolder, std::chrono::seconds(120));
    if (made.outcome.exited && made.outcome.status == 0)
      goodValues = ReadSave(options.isles, good, options.workFolder);
    if (!made.outcome.exited || made.outcome.status != 0 || !fs::exists(good) || !goodValues.ok) {
      std::fprintf(stderr, "damaged-saves: cannot make a good save to damage: %s\n", ShortText(made.err).c_str());
      return 2;
    }
  }

  std::mt19937 random(options.seed);
  int tried = 0, passed = 0, skipped = 0;
  for (const DamageCase& damageCase : Cases(random, options.isles, options.workFolder)) {
    const fs::path folder = options.workFolder / ("case-" + std::to_string(tried + skipped));
    fs::create_directories(folder);
    const fs::path save = folder / "save.db";
    fs::copy_file(good, save);
    std::string skip;
    if (!damageCase.damage(save, &skip)) {
      ++skipped;
      std::printf("%-44s skipped: %s\n", damageCase.name.c_str(), skip.c_str());
      continue;
    }
    ++tried;
    // What the damaged file still holds, read from a copy so that the game's own start sees the original.
    bool intact = true;
    if (damageCase.mayGoUnnoticed) {
      const fs::path probe = options.workFolder / "probe.db";
      for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(probe.string() + suffix);
      fs::copy_file(save, probe);
      const SaveReading reading = ReadSave(options.isles, probe, options.workFolder);
      intact = reading.ok && reading.snapshot.values == goodValues.snapshot.values;
    }
    std::vector<std::string> args = quick;
    args.insert(args.end(), {"--save", save.string()});
    const RunResult first = RunToEnd(options.isles, args, options.workFolder, std::chrono::seconds(120));
    const RunResult second = RunToEnd(options.isles, args, options.workFolder, std::chrono::seconds(120));
    std::error_code ec;
    fs::permissions(folder, fs::perms::owner_all, ec);
    const CaseOutcome outcome = Judge(damageCase, first, second, save, intact);
    passed += outcome.passed;
    std::printf("%-44s %s | %s\n", damageCase.name.c_str(), outcome.verdict.c_str(), outcome.said.c_str());
  }
  std::printf("damaged-saves: %d cases tried, %d passed, %d failed, %d skipped\n", tried, passed, tried - passed,
              skipped);
  return passed == tried ? 0 : 1;
}

}  // namespace reliability
