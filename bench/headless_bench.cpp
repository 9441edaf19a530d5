// The headless runner's speed: one fixed frame of the session (the game's content through the app's own
// session, the save a real file committed every frame) and the real-time factor that gives.
#include <benchmark/benchmark.h>

#include "BenchSaves.h"
#include "app/runner/GameSession.h"
#include "engine/core/Log.h"

namespace {

void BM_HeadlessFrame(benchmark::State& state) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
  isles::ScratchSave folder("isles-bench");
  if (!folder.Ok()) {
    state.SkipWithError("no scratch folder");
    return;
  }
  isles::SessionOptions options = bench::SessionOn(folder.File());
  options.newGame = true;
  isles::GameSession session(options);
  if (!session.Start().ok) {
    state.SkipWithError("the content does not load");
    return;
  }
  // Past the first frames' one-off work (starts, first commit).
  for (int i = 0; i < 120; ++i) session.Step(isles::GameSession::kFrameSeconds);
  for (auto _ : state) session.Step(isles::GameSession::kFrameSeconds);
  state.counters["realtime_factor"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * isles::GameSession::kFrameSeconds, benchmark::Counter::kIsRate);
  state.SetLabel(session.LoadedScene());
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
