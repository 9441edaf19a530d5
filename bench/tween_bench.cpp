// 64,000 float tweens stepping through a setter: the engine's TweenSystem next to the tweeny library doing
// the same work (OutQuad from 0 to 1, each step writing one float). Prints the time per tween-step, heap
// allocations per start and per step (counted by the replaced global operator new), and the ratio.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

#include "AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

using bench::gAllocations;

namespace {
constexpr int kTweens = 64000;
constexpr float kFrame = 1.0f / 60.0f;

// One library's row of the closing table. A benchmark left out by a filter never fills its row, so
// it prints as zeros.
struct Figures {
  double nsPerStep = 0.0;
  double allocationsPerStart = 0.0;
  double allocationsPerStep = 0.0;
};
// Google Benchmark may call a benchmark function several times while it settles on an iteration
// count. Each call overwrites its row, so main prints the figures of the last call.
Figures gEngine, gTweeny;

using Clock = std::chrono::steady_clock;

void BM_EngineFloatTweens(benchmark::State& state) {
  engine::World world;
  engine::TweenSystem& tweens = world.GetSystem<engine::TweenSystem>();
  std::vector<float> values(kTweens, 0.0f);
  // Each setter keeps a raw pointer into `values`, so the vector must not be resized while tweens
  // are running.
  auto startAll = [&] {
    for (int i = 0; i < kTweens; ++i) {
      // A duration of 1e6 is 60 million steps of kFrame, so no tween ends inside the measured
      // loop.
      tweens.FromTo(engine::TweenTarget(), 0.0f, 1.0f, 1e6f, [p = &values[i]](float v) { *p = v; });
    }
  };
  // Warm-up: grow the pool to 64,000, end them all and let the step recycle them.
  startAll();
  world.Tick(kFrame);
  tweens.KillAll();
  world.Tick(kFrame);

  // Only this second start is counted. The pool has reached full size by now, so the figure shows
  // the cost of reuse, not of growth.
  long long before = gAllocations;
  startAll();
  const long long startAllocations = gAllocations - before;
  // The first step after a start falls between the two measurements, so one-time work done there
  // counts neither as start nor as step.
  world.Tick(kFrame);

  before = gAllocations;
  long long frames = 0;
  const auto t0 = Clock::now();
  for (auto _ : state) {
    world.Tick(kFrame);
    ++frames;
  }
  const double ns = std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
  benchmark::DoNotOptimize(values.data());
  // Filled before the counters below, whose map inserts allocate too. For example, 100 frames are
  // 6,400,000 tween-steps, so 64 ms in total gives 10 ns per step.
  gEngine = {ns / (static_cast<double>(frames) * kTweens), static_cast<double>(startAllocations) / kTweens,
             static_cast<double>(gAllocations - before) / (static_cast<double>(frames) * kTweens)};
  state.SetItemsProcessed(frames * kTweens);
  state.counters["ns_per_tween_step"] = gEngine.nsPerStep;
  state.counters["allocs_per_start"] = gEngine.allocationsPerStart;
  state.counters["allocs_per_step"] = gEngine.allocationsPerStep;
}
BENCHMARK(BM_EngineFloatTweens)->Unit(benchmark::kMicrosecond);

void BM_TweenyFloatTweens(benchmark::State& state) {
  std::vector<float> values(kTweens, 0.0f);
  std::vector<tweeny::tween<float>> tweens;
  // Reserving before the count starts keeps the vector's own buffer out of the allocations per
  // start.
  tweens.reserve(kTweens);
  const long long before = gAllocations;
  for (int i = 0; i < kTweens; ++i) {
    // At 16 units a step, this duration lasts 62.5 million steps, so these tweens do not finish
    // while measured either.
    tweens.push_back(tweeny::from(0.0f).to(1.0f).during(1000000000u).via(tweeny::easing::quadraticOut));
    tweens.back().onStep([p = &values[i]](tweeny::tween<float>&, float v) {
      *p = v;
      // Returning true would make tweeny drop the callback after its first call.
      return false;
    });
  }
  const long long startAllocations = gAllocations - before;

  const long long stepBefore = gAllocations;
  long long frames = 0;
  const auto t0 = Clock::now();
  for (auto _ : state) {
    // The integer overload advances by duration units; a float argument would be taken as a share
    // of the whole tween.
    for (auto& t : tweens) t.step(16);
    ++frames;
  }
  const double ns = std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
  benchmark::DoNotOptimize(values.data());
  gTweeny = {ns / (static_cast<double>(frames) * kTweens), static_cast<double>(startAllocations) / kTweens,
             static_cast<double>(gAllocations - stepBefore) / (static_cast<double>(frames) * kTweens)};
  state.SetItemsProcessed(frames * kTweens);
  state.counters["ns_per_tween_step"] = gTweeny.nsPerStep;
  state.counters["allocs_per_start"] = gTweeny.allocationsPerStart;
  state.counters["allocs_per_step"] = gTweeny.allocationsPerStep;
}
BENCHMARK(BM_TweenyFloatTweens)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Both rows are filled in here, so the table can only be printed after this returns.
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\n%d float tweens, OutQuad, one setter call per step\n", kTweens);
  std::printf("  %-8s %10s %18s %18s\n", "", "ns/step", "allocs/start", "allocs/step");
  std::printf("  %-8s %10.2f %18.3f %18.6f   (goal: <= 10 ns, 0, 0)\n", "engine", gEngine.nsPerStep,
              gEngine.allocationsPerStart, gEngine.allocationsPerStep);
  std::printf("  %-8s %10.2f %18.3f %18.6f\n", "tweeny", gTweeny.nsPerStep, gTweeny.allocationsPerStart,
              gTweeny.allocationsPerStep);
  // Guards the division when the engine benchmark did not run. With 10 ns for the engine and 25 ns
  // for tweeny the line reads 2.50x.
  if (gEngine.nsPerStep > 0.0) {
    std::printf("  tweeny / engine time per step: %.2fx\n", gTweeny.nsPerStep / gEngine.nsPerStep);
  }
  return 0;
}
