// The frame loop's fixed costs: Update dispatch through the world against a raw loop of virtual calls, and
// routine resumes. Prints ratios and allocations per operation.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"

namespace {

constexpr int kCount = 10'000;

struct Counter : engine::Component {
  int ticks = 0;
  void Update() override { benchmark::DoNotOptimize(++ticks); }
};

struct Raw {
  virtual ~Raw() = default;
  virtual void Update() = 0;
};
struct RawCounter : Raw {
  int ticks = 0;
  void Update() override { benchmark::DoNotOptimize(++ticks); }
};

void BM_RawVirtualUpdates(benchmark::State& state) {
  std::vector<std::unique_ptr<Raw>> objects;
  for (int i = 0; i < kCount; ++i) objects.push_back(std::make_unique<RawCounter>());
  for (auto _ : state) {
    for (auto& o : objects) o->Update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_RawVirtualUpdates);

// The same virtual calls on the components the world holds: the memory layout is the world's, the dispatch is
// a bare loop. The difference to BM_WorldUpdates is the cost of the world's walk itself.
void BM_RawLoopOverWorldComponents(benchmark::State& state) {
  engine::World world;
  std::vector<engine::Component*> components;
  for (int i = 0; i < kCount; ++i) components.push_back(&world.CreateNode("n").AddComponent<Counter>());
  for (auto _ : state) {
    for (auto* c : components) c->Update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_RawLoopOverWorldComponents);

// A frame of a world whose only per-frame work is 10,000 Update hooks (plus the frame's fixed overhead).
void BM_WorldUpdates(benchmark::State& state) {
  engine::World world;
  for (int i = 0; i < kCount; ++i) world.CreateNode("n").AddComponent<Counter>();
  world.Tick(1.0f / 60.0f);
  const long long before = bench::Allocations();
  // Time scale 0: no fixed steps, so the frame is the Update walk and the loop's own bookkeeping.
  world.GetTime().timeScale = 0.0f;
  for (auto _ : state) world.Tick(1.0f / 60.0f);
  state.counters["allocs/frame"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_WorldUpdates);

struct Waiter : engine::Component {
  engine::Routine Loop() {
    for (;;) co_await engine::Wait::NextFrame();
  }
};

void BM_RoutineResumes(benchmark::State& state) {
  engine::World world;
  for (int i = 0; i < kCount; ++i) {
    auto& w = world.CreateNode("w").AddComponent<Waiter>();
    w.StartRoutine(w.Loop());
  }
  world.GetTime().timeScale = 0.0f;
  world.Tick(1.0f / 60.0f);
  const long long before = bench::Allocations();
  for (auto _ : state) world.Tick(1.0f / 60.0f);
  state.counters["allocs/resume"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations() * kCount);
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_RoutineResumes);

// Starting and ending routines after warm-up takes frames from the pool.
void BM_RoutineStartStop(benchmark::State& state) {
  engine::World world;
  auto& w = world.CreateNode("w").AddComponent<Waiter>();
  for (int i = 0; i < 64; ++i) w.StopRoutine(w.StartRoutine(w.Loop()));
  const long long before = bench::Allocations();
  for (auto _ : state) w.StopRoutine(w.StartRoutine(w.Loop()));
  state.counters["allocs/start"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RoutineStartStop);

// Ending a world: every component's OnDestroy and every node freed. Linear in the nodes, whether they stand
// side by side at the top of the scene or under one parent (the complexity line says which power of n).
struct Mortal : engine::Component {
  void OnDestroy() override { benchmark::DoNotOptimize(this); }
};

void WorldTeardown(benchmark::State& state, bool underOneParent) {
  const auto count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<engine::World>();
    engine::SceneNode* parent = underOneParent ? &world->CreateNode("parent") : nullptr;
    for (int i = 0; i < count; ++i) world->CreateNode("n", parent).AddComponent<Mortal>();
    state.ResumeTiming();
    world.reset();
  }
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
void BM_WorldTeardownSideBySide(benchmark::State& state) { WorldTeardown(state, false); }
void BM_WorldTeardownUnderOneParent(benchmark::State& state) { WorldTeardown(state, true); }
BENCHMARK(BM_WorldTeardownSideBySide)
    ->RangeMultiplier(4)
    ->Range(12'500, 200'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_WorldTeardownUnderOneParent)
    ->RangeMultiplier(4)
    ->Range(12'500, 200'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Print the world/raw ratio from two plain runs as well as the table.
  struct Capture : benchmark::ConsoleReporter {
    double raw = 0, world = 0, sameObjects = 0;
    void ReportRuns(const std::vector<Run>& runs) override {
      for (auto& r : runs) {
        if (r.benchmark_name() == "BM_RawVirtualUpdates") raw = r.GetAdjustedRealTime();
        if (r.benchmark_name() == "BM_WorldUpdates") world = r.GetAdjustedRealTime();
        if (r.benchmark_name() == "BM_RawLoopOverWorldComponents") sameObjects = r.GetAdjustedRealTime();
      }
      ConsoleReporter::ReportRuns(runs);
    }
  } reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (reporter.raw > 0 && reporter.sameObjects > 0) {
    std::printf("world frame of 10,000 Updates / raw loop over the same components: %.2fx (goal <= 1.5x)\n",
                reporter.world / reporter.sameObjects);
    std::printf("world frame of 10,000 Updates / raw loop over densely packed objects: %.2fx\n",
                reporter.world / reporter.raw);
  }
  benchmark::Shutdown();
}
