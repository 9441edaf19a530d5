// The whole map late in a game: every island open and every crew working (saves of about 80 and 90 minutes of
// bot play, kept as JSON in fixtures/; at 90 minutes the bank hall's bankers and the crews all walk). One fixed
// frame of the app's own session on a real save file, as the headless runner steps it, and the real-time factor
// that gives; with the game alone on both saves, and with the autoplay bot scanning and steering before every
// frame on the 80-minute one. The factor is simulated seconds per wall-clock second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>

#include "BenchSaves.h"
#include "app/runner/Autoplay.h"
#include "app/runner/GameSession.h"
#include "engine/core/Log.h"

namespace {

constexpr const char* kLateSave = "/bench/fixtures/full_map_80min.save.json";
constexpr const char* kWalkingSave = "/bench/fixtures/full_map_90min.save.json";

void RunFullMap(benchmark::State& state, const char* fixture, bool withBot) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  isles::ScratchSave folder("isles-fullmap");
  const std::filesystem::path save = folder.File();
  if (!folder.Ok()) {
    state.SkipWithError("no scratch folder");
    return;
  }
  if (!bench::ImportFixture(save, fixture)) {
    state.SkipWithError("the save fixture does not import");
    return;
  }
  isles::GameSession session(bench::SessionOn(save));
  if (!session.Start().ok) {
    state.SkipWithError("the content does not load");
    return;
  }
  std::optional<isles::Autoplay> bot;
  if (withBot) bot.emplace();
  const auto frame = [&] {
    if (bot) bot->BeforeFrame(session.World(), isles::GameSession::kFrameSeconds);
    session.Step(isles::GameSession::kFrameSeconds);
  };
  // Past the first frames' one-off work (starts, the crews picking up their jobs, the first commits).
  for (int i = 0; i < 600; ++i) frame();
  for (auto _ : state) frame();
  state.counters["realtime_factor"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * isles::GameSession::kFrameSeconds, benchmark::Counter::kIsRate);
}

void BM_FullMapFrame(benchmark::State& state) { RunFullMap(state, kLateSave, false); }
void BM_FullMapFrameWithBot(benchmark::State& state) { RunFullMap(state, kLateSave, true); }
void BM_FullMapFrameEveryCrewWalking(benchmark::State& state) { RunFullMap(state, kWalkingSave, false); }
BENCHMARK(BM_FullMapFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_FullMapFrameWithBot)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_FullMapFrameEveryCrewWalking)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
