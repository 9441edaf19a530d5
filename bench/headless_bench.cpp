// The headless runner's speed: one fixed frame of the session (the game's content through the app's own
// session, the save a real file committed every frame) and the real-time factor that gives.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "BuildInfo.h"
#include "app/runner/GameSession.h"
#include "engine/core/Log.h"

namespace {

void BM_HeadlessFrame(benchmark::State& state) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
  std::string folder = (std::filesystem::temp_directory_path() / "isles-bench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) {
    state.SkipWithError("no scratch folder");
    return;
  }
  {
    isles::SessionOptions options;
    options.savePath = std::filesystem::path(folder) / "save.db";
    options.contentRoot = std::string(isles::build::kSourceDir) + "/content";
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
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
