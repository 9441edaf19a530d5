// The logic cost of one frame of the worker soak map scaled up: 10 crews of 9 woodcutters and one sawmill
// carrier (100 workers), with their trees, stockpiles, converters and buyers, after a minute of play so that
// every worker is out chopping, carrying or queued. Also the heap allocations per frame.
#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "BuildInfo.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/GameTypes.h"
#include "tests/game/actors/WorkerSoakMap.h"

namespace {

void BM_WorkerMapFrame(benchmark::State& state) {
  const int crews = static_cast<int>(state.range(0));
  const int woodcuttersPerCrew = 9;
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  engine::Resources::SetRoot(std::string(isles::build::kSourceDir) + "/content");
  engine::TypeRegistry::Global().Use(&isles::RegisterGameTypes);
  engine::MemoryPrefsStore prefs;
  engine::Prefs::Use(&prefs);
  {
    engine::World world;
    constexpr float kDt = 1.0f / 60.0f;
    soakmap::Map map = soakmap::Build(world, crews, woodcuttersPerCrew);
    world.Tick(kDt);
    soakmap::JoinWorkers(map, woodcuttersPerCrew);
    for (int i = 0; i < 60 * 60; ++i) world.Tick(kDt);

    const long long allocationsBefore = bench::Allocations();
    for (auto _ : state) world.Tick(kDt);
    state.counters["workers"] = static_cast<double>(map.workers.size());
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - allocationsBefore) / static_cast<double>(state.iterations());
    state.counters["planks_sold"] = map.Sold();
  }
  engine::Prefs::Use(nullptr);
}
BENCHMARK(BM_WorkerMapFrame)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
