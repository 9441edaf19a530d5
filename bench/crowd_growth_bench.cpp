// Crowds that grow: the 90-minute save (every island open, every crew and banker walking) with more workers hired
// at every worker building, the way rescued workers join — each new worker starts its own dispatch loop — and the
// cost of one fixed frame as the crowd grows. The argument is the number of extra workers per building; the
// counters give the agents on the crowd, the wall-clock time of a frame divided by them (per_agent: linear
// growth keeps it flat down the table) and the real-time factor (simulated seconds per wall-clock second).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "BuildInfo.h"
#include "app/runner/GameSession.h"
#include "app/runner/SaveTransfer.h"
#include "config/ConfigurableExtensions.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavigationAgent.h"
#include "game/actors/WorkerAI.h"
#include "game/actors/WorkerManager.h"

namespace {

constexpr const char* kWalkingSave = "/bench/fixtures/full_map_90min.save.json";

// Hires `extra` more workers at every active worker building, as a rescue does.
void HireExtraWorkers(engine::World& world, int extra) {
  std::vector<isles::WorkerManager*> managers;
  world.FindComponents(managers);
  for (int round = 0; round < extra; ++round) {
    for (isles::WorkerManager* manager : managers) {
      isles::WorkerAI* worker = isles::ConfigurableExtensions::MoxaInstantiate(*manager, manager->workerAIPrefab,
                                                                               manager->workerSpawnPoint.Get());
      if (worker == nullptr) continue;
      if (manager->type != isles::WorkerType::Banker) worker->owner = manager;
      manager->WorkerActivate(*worker);
    }
  }
}

int WalkingAgents(engine::World& world) {
  std::vector<engine::NavigationAgent*> agents;
  world.FindComponents(agents);
  int count = 0;
  for (engine::NavigationAgent* agent : agents) count += agent->isOnNavMesh() ? 1 : 0;
  return count;
}

void BM_CrowdGrowthFrame(benchmark::State& state) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  std::string folder = (std::filesystem::temp_directory_path() / "isles-crowd-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) {
    state.SkipWithError("no scratch folder");
    return;
  }
  const std::filesystem::path save = std::filesystem::path(folder) / "save.db";
  if (isles::ImportSave(save, std::string(isles::build::kSourceDir) + kWalkingSave).exitCode != 0) {
    state.SkipWithError("the save fixture does not import");
  } else {
    isles::SessionOptions options;
    options.savePath = save;
    options.contentRoot = std::string(isles::build::kSourceDir) + "/content";
    isles::GameSession session(options);
    if (!session.Start().ok) {
      state.SkipWithError("the content does not load");
    } else {
      session.Step(isles::GameSession::kFrameSeconds);
      HireExtraWorkers(session.World(), static_cast<int>(state.range(0)));
      // Past the hiring's one-off work: the new workers queue, take their first jobs and spread out.
      for (int i = 0; i < 1800; ++i) session.Step(isles::GameSession::kFrameSeconds);
      for (auto _ : state) session.Step(isles::GameSession::kFrameSeconds);
      const int agents = WalkingAgents(session.World());
      state.counters["agents"] = agents;
      // Agent-frames per second, inverted: seconds of one frame per agent.
      state.counters["per_agent"] = benchmark::Counter(
          static_cast<double>(agents), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
      state.counters["realtime_factor"] = benchmark::Counter(
          static_cast<double>(state.iterations()) * isles::GameSession::kFrameSeconds, benchmark::Counter::kIsRate);
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

// 0, 11, 55 and 231 extra workers at each of the save's three worker buildings: 11, 44, 176 and 704 agents.
BENCHMARK(BM_CrowdGrowthFrame)
    ->Arg(0)
    ->Arg(11)
    ->Arg(55)
    ->Arg(231)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
