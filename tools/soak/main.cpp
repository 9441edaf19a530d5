// isles_soak: the autoplay bot plays the map for hours of simulated time while SoakMonitor watches for lost
// or duplicated products, a negative balance, stuck actors and memory that keeps growing. Prints a line per
// simulated hour (or per tenth of a shorter run) and a summary; exits 1 when a fault was found. --from FILE
// starts from a save written by --export-save (the whole map open, say) instead of a new game.
//   isles_soak [--hours H | --minutes M] [--seed N] [--save FILE] [--from SAVE.json] [--content DIR]
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "SoakMonitor.h"
#include "app/runner/Autoplay.h"
#include "app/runner/GameSession.h"
#include "app/runner/SaveTransfer.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {
namespace fs = std::filesystem;

int Fail(const std::string& message) {
  std::fprintf(stderr, "isles_soak: %s\n", message.c_str());
  return 2;
}

// Also parses --seed, so a seed of 0 is refused and 2.7 becomes 2 in the cast there.
bool ParsePositive(const char* text, double* out) {
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  // Written as !(value > 0.0) so that NaN is refused too, which value <= 0.0 would let through.
  // The upper bound turns away infinity.
  if (end == text || *end != '\0' || !(value > 0.0) || value > 1000.0 * 3600.0) return false;
  *out = value;
  return true;
}

void PrintLine(const char* head, double seconds, soak::SoakMonitor& monitor, engine::World& world) {
  const soak::ProductFigures p = monitor.Products();
  const soak::MemoryFigures m = monitor.Memory(world);
  std::printf(
      "%s %6.2f h: products made %ld = sold %ld + used %ld + held %ld + loose %ld; money %d (earned %lld, "
      "spent %lld); %zu objects, %zu components, heap %s; %d actors\n",
      head, seconds / 3600.0, p.made, p.sold, p.used, p.held, p.loose, monitor.Money(), monitor.MoneyEarned(),
      monitor.MoneySpent(), m.liveObjects, m.liveComponents,
      m.heapBytes < 0 ? "n/a" : (std::to_string(m.heapBytes / 1024) + " KiB").c_str(), monitor.ActorCount());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 3600.0;
  fs::path from;
  isles::SessionOptions options;
  options.contentRoot = std::string(ISLES_SOURCE_DIR) + "/content";
  options.newGame = true;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help") {
      std::puts(
          "usage: isles_soak [--hours H | --minutes M] [--seed N] [--save FILE] [--from SAVE.json] "
          "[--content DIR]");
      return 0;
    }
    if (i + 1 >= argc) return Fail(arg + " needs a value");
    const char* value = argv[++i];
    double number = 0.0;
    if (arg == "--hours" && ParsePositive(value, &number))
      seconds = number * 3600.0;
    else if (arg == "--minutes" && ParsePositive(value, &number))
      seconds = number * 60.0;
    else if (arg == "--seed" && ParsePositive(value, &number))
      options.seed = static_cast<std::uint64_t>(number);
    else if (arg == "--save")
      options.savePath = value;
    else if (arg == "--from")
      from = value;
    else if (arg == "--content")
      options.contentRoot = value;
    else
      return Fail("bad option or value: " + arg + " " + value);
  }
  const bool scratchSave = options.savePath.empty();
  if (scratchSave) options.savePath = fs::temp_directory_path() / ("isles-soak-" + std::to_string(getpid()) + ".db");

  if (!from.empty()) {
    const isles::SaveCommandResult imported = isles::ImportSave(options.savePath, from);
    if (imported.exitCode != 0) return Fail(imported.message);
    options.newGame = false;
  }

  engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
  isles::GameSession session(options);
  const isles::SessionStatus status = session.Start();
  if (!status.ok) return Fail(status.message);

  isles::Autoplay bot;
  soak::SoakMonitor monitor;
  const double dt = isles::GameSession::kFrameSeconds;
  const auto frames = static_cast<long long>(seconds / dt);
  const double lineEvery = seconds >= 3600.0 ? 3600.0 : seconds / 10.0;
  const long long framesPerLine = std::max<long long>(1, static_cast<long long>(lineEvery / dt));
  const long long framesPerSample = static_cast<long long>(0.25 / dt);
  // After the first line the map has settled into its working rhythm: memory is compared from there.
  soak::MemoryFigures warm{};
  long warmProducts = 0;
  const auto started = std::chrono::steady_clock::now();
  for (long long frame = 1; frame <= frames && session.IsRunning(); ++frame) {
    bot.BeforeFrame(session.World(), static_cast<float>(dt));
    session.Step(static_cast<float>(dt));
    const double now = static_cast<double>(frame) * dt;
    monitor.AfterFrame(session.World(), now);
    if (frame % framesPerSample == 0) monitor.Sample(session.World(), now);
    if (frame % framesPerLine == 0) {
      PrintLine("soak", now, monitor, session.World());
      if (frame == framesPerLine) {
        warm = monitor.Memory(session.World());
        warmProducts = monitor.Products().held + monitor.Products().loose;
      }
    }
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  std::vector<std::string> violations = monitor.Violations();
  const soak::ProductFigures p = monitor.Products();
  if (p.made != p.sold + p.used + p.held + p.loose)
    violations.push_back("products do not add up: made " + std::to_string(p.made) + ", accounted for " +
                         std::to_string(p.sold + p.used + p.held + p.loose));
  if (monitor.Money() != monitor.StartMoney() + monitor.MoneyEarned() - monitor.MoneySpent())
    violations.push_back("money does not add up");
  // Objects may grow with the products lying about (a handful of objects each), not on their own.
  const soak::MemoryFigures end = monitor.Memory(session.World());
  const long products = p.held + p.loose;
  const double allowed = 1.25 * static_cast<double>(warm.liveObjects) + 8.0 * std::max(0L, products - warmProducts);
  if (warm.liveObjects > 0 && static_cast<double>(end.liveObjects) > allowed)
    violations.push_back("live objects grew from " + std::to_string(warm.liveObjects) + " to " +
                         std::to_string(end.liveObjects) + " after warm-up");
  for (const std::string& line : violations) std::printf("violation: %s\n", line.c_str());
  std::printf("soak: %.2f simulated hours in %.0f s (%.0fx real time), %zu violations; money %d, island %d\n",
              seconds / 3600.0, wall, wall > 0 ? seconds / wall : 0.0, violations.size(), monitor.Money(),
              session.Probe().Island(session.World()));
  session.Quit();
  if (scratchSave) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(options.savePath.string() + suffix, ec);
  }
  return violations.empty() ? 0 : 1;
}
