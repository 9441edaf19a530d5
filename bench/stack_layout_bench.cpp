// Stack layout costs: products in flight onto carried columns (one shared helper steps every flight), the
// lean of the player's full column in the physics step, and a pull plus take-out on a full column (one
// flight started and dropped). Prints time and heap allocations per unit of work; the steady-state frame
// work (flights, lean) should allocate nothing.
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/data/ResourceCache.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Bounds.h"
#include "framework/core/CarryProductSequencer.h"
#include "framework/core/Lazy.h"
#include "framework/core/PlayerCarryProductSequencer.h"
#include "framework/core/ProductContainerBase.h"
#include "framework/core/ProductItem.h"
#include "framework/core/SequencerHelper.h"
#include "framework/core/StackLayoutTypes.h"
#include "framework/core/StackingConfig.h"
#include "game/player/Player.h"

using bench::gAllocations;
using Clock = std::chrono::steady_clock;

namespace {
// 100 carriers with 10 products each keep 1,000 flights going at once.
constexpr int kCarriers = 100;
constexpr int kPerCarrier = 10;
constexpr int kColumn = 36;  // the largest carry capacity of the player
constexpr float kFrame = 1.0f / 60.0f;

// Results of one benchmark, kept at file level so that main can print them after the library is
// done. Each run overwrites them, so the last run's figures are the ones printed.
struct Figures {
  double ns = 0.0;
  double allocations = 0.0;
};
Figures gFlight, gLean, gCycle;

// Puts a tuning object into this world's cache under the name "StackingConfig" and returns a
// reference to it. The cache takes ownership, so the reference must not outlive the world. Each
// benchmark calls this before it creates carriers or products.
isles::StackingConfig& ProvideTuning(engine::World& world, float flightSeconds) {
  auto config = std::make_unique<isles::StackingConfig>();
  config->AnimDuration = flightSeconds;
  return static_cast<isles::StackingConfig&>(
      world.GetSystem<engine::ResourceCache>().Provide("StackingConfig", std::move(config)));
}

isles::ProductItem& MakeProduct(engine::World& world, const engine::Vec3& at) {
  engine::SceneNode& node = world.CreateNode("Product");
  node.SetPosition(at);
  auto& item = node.AddComponent<isles::ProductItem>();
  item.SetBounds(engine::Bounds{{0, 0.15f, 0}, {0.25f, 0.15f, 0.25f}});
  return item;
}

// The sequencer type is the only thing that differs between carriers, so the same setup serves the
// plain and the player's column.
template <class Sequencer>
isles::ProductContainerBase& MakeCarrier(engine::World& world, const engine::Vec3& at) {
  engine::SceneNode& node = world.CreateNode("Carrier");
  node.SetPosition(at);
  auto& container = node.AddComponent<isles::ProductContainerBase>();
  node.AddComponent<Sequencer>().SetCapacity(-1);
  return container;
}

// Measures frames in which every product is still flying. A flight time of 1e6 seconds at 60
// frames a second is 60 million frames, so the number of flights stays the same through the run.
void BM_FlightsInTheAir(benchmark::State& state) {
  engine::World world;
  ProvideTuning(world, 1e6f);  // flights that never land
  for (int c = 0; c < kCarriers; ++c) {
    auto& carrier = MakeCarrier<isles::CarryProductSequencer>(world, {c * 2.0f, 0, 0});
    for (int i = 0; i < kPerCarrier; ++i) carrier.Pull(MakeProduct(world, {c * 2.0f, 0, 5}), nullptr);
  }
  // One frame before the counters are read, so that first-frame work stays out of the steady-state
  // figures.
  world.Tick(kFrame);
  const long long before = gAllocations;
  long long frames = 0;
  const auto t0 = Clock::now();
  for (auto _ : state) {
    world.Tick(kFrame);
    ++frames;
  }
  const double ns = std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
  // Time is shared out over flights as well as frames: 200 frames with 1,000 flights are 200,000
  // steps. Allocations below are divided by frames only.
  const double steps = static_cast<double>(frames) * isles::SequencerHelper::FlightCount();
  gFlight = {ns / steps, static_cast<double>(gAllocations - before) / static_cast<double>(frames)};
  state.counters["ns_per_flight_step"] = gFlight.ns;
  state.counters["allocs_per_frame"] = gFlight.allocations;
}
BENCHMARK(BM_FlightsInTheAir)->Unit(benchmark::kMicrosecond);

// Measures whole world frames with one full column, so the figure includes whatever else a Tick
// does, not the lean alone.
void BM_LeanOfAFullColumn(benchmark::State& state) {
  engine::World world;
  ProvideTuning(world, 0.0f);  // products land at once
  auto& player = world.CreateNode("Player").AddComponent<isles::Player>();
  // Speed and the leaning flag are set by hand, as this world has nothing else to drive the
  // player.
  player.currentSpeed = 5.0f;
  isles::Lazy::player = &player;
  auto& column = MakeCarrier<isles::PlayerCarryProductSequencer>(world, {0, 0, 0});
  column.GetNode().GetComponent<isles::PlayerCarryProductSequencer>()->isLeaning = true;
  for (int i = 0; i < kColumn; ++i) column.Pull(MakeProduct(world, {0, 0, 2}), nullptr);
  // Ticking by the world's own fixed step instead of kFrame keeps one frame equal to one physics
  // step, which is what lets the loop count frames as steps.
  const float step = world.GetTime().fixedDeltaTime;
  world.Tick(step);
  const long long before = gAllocations;
  long long steps = 0;
  const auto t0 = Clock::now();
  for (auto _ : state) {
    world.Tick(step);  // one physics step per frame
    ++steps;
  }
  const double ns = std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
  gLean = {ns / static_cast<double>(steps), static_cast<double>(gAllocations - before) / static_cast<double>(steps)};
  state.counters["ns_per_step"] = gLean.ns;
  state.counters["allocs_per_step"] = gLean.allocations;
}
BENCHMARK(BM_LeanOfAFullColumn)->Unit(benchmark::kMicrosecond);

// Measures pulling one product onto a column and taking it out again. No frame is ticked inside
// the loop, so the time is that of the two calls alone.
void BM_PullAndTakeOutOnAFullColumn(benchmark::State& state) {
  engine::World world;
  ProvideTuning(world, 0.3f);
  auto& column = MakeCarrier<isles::CarryProductSequencer>(world, {0, 0, 0});
  // Pulls 35 products and leaves one place, so that the moving product makes the column 36 high.
  for (int i = 0; i < kColumn - 1; ++i) column.Pull(MakeProduct(world, {0, 0, 2}), nullptr);
  // 30 frames of 1/60 s are 0.5 s, longer than the 0.3 s flight, so the column has landed before
  // anything is measured.
  for (int i = 0; i < 30; ++i) world.Tick(kFrame);
  isles::ProductItem& moving = MakeProduct(world, {0, 0, 2});
  // One unmeasured cycle first, so that what only the first pull and take-out cost is not counted.
  column.Pull(moving, nullptr);
  column.UseProduct(moving, nullptr);
  const long long before = gAllocations;
  long long cycles = 0;
  const auto t0 = Clock::now();
  for (auto _ : state) {
    // Each cycle ends with the product out again, so the next one starts from the same 35-product
    // column.
    column.Pull(moving, nullptr);        // reorders and starts a flight
    column.UseProduct(moving, nullptr);  // reorders again; the flight goes on the next frame
    ++cycles;
  }
  const double ns = std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
  gCycle = {ns / static_cast<double>(cycles),
            static_cast<double>(gAllocations - before) / static_cast<double>(cycles)};
  state.counters["ns_per_cycle"] = gCycle.ns;
  state.counters["allocs_per_cycle"] = gCycle.allocations;
}
BENCHMARK(BM_PullAndTakeOutOnAFullColumn)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) {
  // The types must be known before any benchmark builds a world with them.
  engine::TypeRegistry::Global().Use(&isles::RegisterStackLayoutTypes);
  benchmark::Initialize(&argc, argv);
  // Initialize removes the flags it understands from argv; whatever is left over is reported here
  // and ends the program with 1.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The summary needs its own main because it is printed after all runs. A benchmark left out by a
  // filter shows zeros, the initial values of its Figures.
  std::printf("\nstack layout\n");
  std::printf("  %d flights in the air:       %8.1f ns per flight and frame, %.3f allocations per frame\n",
              kCarriers * kPerCarrier, gFlight.ns, gFlight.allocations);
  std::printf("  lean of a %d-product column: %8.1f ns per physics step (whole frame), %.3f allocations\n", kColumn,
              gLean.ns, gLean.allocations);
  std::printf("  pull + take-out on it:       %8.1f ns per cycle, %.2f allocations per cycle\n", gCycle.ns,
              gCycle.allocations);
  return 0;
}
