// Playing out two hours away on the whole map (the 90-minute save, every crew walking): the catch-up the app
// runs at start, on the app's own session and a real save file. Figures: the wall time of the two hours and
// the real-time factor it gives, the process's resident memory after the first half hour and at the end
// (flat across the catch-up), and heap allocations per frame over the last hour.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "AllocationCounter.h"
#include "BenchSaves.h"
#include "app/runner/GameSession.h"
#include "app/runner/OfflineCatchUp.h"
#include "engine/core/Log.h"

namespace {

constexpr const char* kWalkingSave = "/bench/fixtures/full_map_90min.save.json";
constexpr double kAwaySeconds = 2.0 * 3600.0;

double ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
  }
  return 0.0;
}

// Plays the catch-up until `seconds` of it are done.
void PlayUntil(isles::OfflineCatchUp& catchUp, double seconds) {
  while (catchUp.PlayedSeconds() + 1e-6 < seconds && catchUp.Run(0.05)) {
  }
}

void BM_CatchUpTwoHoursOnTheFullMap(benchmark::State& state) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  isles::ScratchSave folder("isles-offline");
  if (!folder.Ok()) {
    state.SkipWithError("no scratch folder");
    return;
  }
  const std::filesystem::path save = folder.File();
  for (auto _ : state) {
    if (!bench::ImportFixture(save, kWalkingSave)) {
      state.SkipWithError("the save fixture does not import");
      break;
    }
    isles::GameSession session(bench::SessionOn(save));
    if (!session.Start().ok) {
      state.SkipWithError("the content does not load");
      break;
    }
    const auto start = std::chrono::steady_clock::now();
    isles::OfflineCatchUp catchUp(session, kAwaySeconds);
    PlayUntil(catchUp, 1800.0);
    const double residentAfterHalfHour = ResidentMegabytes();
    PlayUntil(catchUp, 3600.0);
    const long long allocationsBefore = bench::Allocations();
    const std::uint64_t framesBefore = session.Frames();
    PlayUntil(catchUp, kAwaySeconds);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double frames = static_cast<double>(session.Frames() - framesBefore);
    state.counters["wall_seconds"] = wall;
    state.counters["realtime_factor"] = catchUp.PlayedSeconds() / wall;
    state.counters["rss_mb_at_30min"] = residentAfterHalfHour;
    state.counters["rss_mb_at_2h"] = ResidentMegabytes();
    state.counters["allocs_per_frame_last_hour"] =
        frames > 0.0 ? static_cast<double>(bench::Allocations() - allocationsBefore) / frames : 0.0;
    const isles::OfflineSummary& summary = catchUp.Finish();
    std::uint64_t made = 0;
    for (const auto& [kind, count] : summary.made) made += count;
    state.counters["products_made"] = static_cast<double>(made);
  }
}
BENCHMARK(BM_CatchUpTwoHoursOnTheFullMap)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
