// Physics step costs: 200 moving bodies among static trigger volumes (trees on a 100 x 100 m island), for
// 500, 2,000 and 8,000 volumes at the same spread, so contacts grow with the volume count. Also the cost of a
// step with no bodies at all (what standing volumes cost), and of the swing's overlap query. Prints time per
// step, contacts per step, time per contact and allocations per step, then the growth from 500 to 8,000.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace {

using engine::Vec3;

constexpr int kBodies = 200;
constexpr float kHalfSide = 50.0f;
constexpr float kStep = 0.02f;

// What a volume's owner does with its contacts: something small, every step.
class StayCounter : public engine::Component {
 public:
  long long stays = 0;
  void OnTriggerStay(engine::Collider&) override { ++stays; }
};

struct Island {
  engine::World world;
  std::vector<engine::SceneNode*> bodies;

  Island(int volumes, int bodyCount) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> across(-kHalfSide, kHalfSide);
    std::uniform_real_distribution<float> turn(0.0f, 6.2831853f);
    for (int i = 0; i < volumes; ++i) {
      engine::SceneNode& tree = world.CreateNode("tree");
      tree.SetPosition(Vec3(across(rng), 0.0f, across(rng)));
      tree.SetTag("Tree");
      auto& capsule = tree.AddComponent<engine::CapsuleCollider>();
      capsule.SetRadius(0.5f);
      capsule.SetHeight(3.0f);
      capsule.SetTrigger(true);
      tree.AddComponent<StayCounter>();
    }
    for (int i = 0; i < bodyCount; ++i) {
      engine::SceneNode& walker = world.CreateNode("walker");
      walker.SetPosition(Vec3(across(rng), 0.0f, across(rng)));
      auto& body = walker.AddComponent<engine::PhysicsBody>();
      const float heading = turn(rng);
      body.SetVelocity(Vec3(std::cos(heading), 0.0f, std::sin(heading)) * 5.0f);
      auto& capsule = walker.AddComponent<engine::CapsuleCollider>();
      capsule.SetRadius(0.4f);
      capsule.SetHeight(1.8f);
      walker.AddComponent<StayCounter>();
      bodies.push_back(&walker);
    }
  }

  engine::PhysicsWorld& Physics() { return world.GetSystem<engine::PhysicsWorld>(); }

  void Step() {
    // The island wraps round, so the walkers keep the same density.
    for (engine::SceneNode* b : bodies) {
      Vec3 p = b->GetPosition();
      bool wrapped = false;
      for (int axis : {0, 2}) {
        if (p[axis] > kHalfSide) {
          p[axis] -= 2.0f * kHalfSide;
          wrapped = true;
        } else if (p[axis] < -kHalfSide) {
          p[axis] += 2.0f * kHalfSide;
          wrapped = true;
        }
      }
      if (wrapped) b->SetPosition(p);
    }
    Physics().Step(engine::FrameStage::FixedStep, kStep);
  }
};

void BM_PhysicsStep(benchmark::State& state) {
  Island island(static_cast<int>(state.range(0)), kBodies);
  for (int i = 0; i < 3000; ++i) island.Step();  // warm-up: the walkers have crossed the island, every cell is made
  double contacts = 0;
  const long long before = bench::Allocations();
  for (auto _ : state) {
    island.Step();
    contacts += static_cast<double>(island.Physics().ContactCount());
  }
  const auto steps = static_cast<double>(state.iterations());
  state.counters["contacts/step"] = contacts / steps;
  state.counters["allocs/step"] = static_cast<double>(bench::Allocations() - before) / steps;
  state.counters["ns/contact"] = 0;  // filled from the run time by the reporter below
  state.SetLabel("200 bodies");
}
BENCHMARK(BM_PhysicsStep)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMicrosecond);

// No bodies: what standing volumes cost each step (a version check per collider, nothing else).
void BM_StepWithoutBodies(benchmark::State& state) {
  Island island(static_cast<int>(state.range(0)), 0);
  island.Step();
  for (auto _ : state) island.Step();
}
BENCHMARK(BM_StepWithoutBodies)->Arg(2000)->Arg(8000)->Unit(benchmark::kMicrosecond);

// The swing's hit scan: a sphere of 1.5 on the trees' layer, among 2,000 volumes.
void BM_OverlapSphere(benchmark::State& state) {
  Island island(2000, kBodies);
  island.Step();
  std::vector<engine::Collider*> found;
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> across(-kHalfSide, kHalfSide);
  const long long before = bench::Allocations();
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        island.Physics().OverlapSphere(Vec3(across(rng), 0, across(rng)), 1.5f, engine::kAllLayers, found));
  }
  state.counters["allocs/query"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapSphere)->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  struct Capture : benchmark::ConsoleReporter {
    std::map<long, std::pair<double, double>> steps;  // volumes -> (ns per step, contacts per step)
    void ReportRuns(const std::vector<Run>& runs) override {
      std::vector<Run> copy = runs;
      for (auto& r : copy) {
        if (r.run_name.function_name != "BM_PhysicsStep" || r.run_type != Run::RT_Iteration) continue;
        const double ns = r.GetAdjustedRealTime() * 1000.0;  // reported in microseconds
        const double contacts = r.counters["contacts/step"].value;
        r.counters["ns/contact"] = contacts > 0 ? ns / contacts : 0.0;
        steps[std::stol(r.run_name.args)] = {ns, contacts};
      }
      ConsoleReporter::ReportRuns(copy);
    }
  } reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (reporter.steps.count(500) && reporter.steps.count(8000)) {
    const auto [ns500, c500] = reporter.steps[500];
    const auto [ns8000, c8000] = reporter.steps[8000];
    std::printf("200 bodies, 500 -> 8,000 volumes (16x): step time x%.2f, contacts x%.2f\n", ns8000 / ns500,
                c8000 / c500);
    if (reporter.steps.count(2000)) {
      const auto [ns2000, c2000] = reporter.steps[2000];
      std::printf("per step: %.1f us at 500, %.1f us at 2,000, %.1f us at 8,000 volumes\n", ns500 / 1000.0,
                  ns2000 / 1000.0, ns8000 / 1000.0);
      std::printf("contacts per step: %.0f, %.0f, %.0f\n", c500, c2000, c8000);
    }
  }
  benchmark::Shutdown();
}
