// Crowd steering costs: our agent layers against a bare dtCrowd::update on the same mesh, with agents walking
// back and forth between two sides of a floor with pillars. Prints the ratios and allocations per frame.
#include <benchmark/benchmark.h>

#include <DetourCrowd.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshImpl.h"  // the raw baseline needs the Detour mesh behind ours
#include "engine/nav/NavigationAgent.h"
#include "engine/nav/NavigationSystem.h"

namespace {

using engine::Vec3;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kFramesPerLeg = 600;  // every 10 s the agents turn round

engine::NavBuildInput Floor() {
  engine::NavBuildInput input;
  input.planes.push_back({Vec3(0.0f), engine::Vec2(40.0f, 40.0f)});
  for (int x = -1; x <= 1; ++x) {
    for (int z = -1; z <= 1; ++z) {
      input.obstacleBoxes.push_back({Vec3(x * 8.0f, 1.0f, z * 8.0f), Vec3(1.0f, 1.0f, 1.0f)});
    }
  }
  return input;
}

engine::NavMesh& Mesh() {
  static std::unique_ptr<engine::NavMesh> mesh = engine::NavMeshBuilder::Build(Floor(), {});
  return *mesh;
}

// Agent i starts on one side of the floor and walks to the other, at a height the mesh has.
Vec3 Side(int i, int count, bool west) {
  const int rows = (count + 3) / 4;
  const float z = -15.0f + 30.0f * static_cast<float>(i / 4) / static_cast<float>(std::max(rows - 1, 1));
  const float x = (west ? -16.0f : 16.0f) + static_cast<float>(i % 4) * (west ? 1.2f : -1.2f);
  return Vec3(x, 0.0f, z);
}
bool StartsWest(int i) { return i % 2 == 0; }

// The parameters NavCrowd gives an agent of default NavAgentParams.
dtCrowdAgentParams RawParams() {
  dtCrowdAgentParams p{};
  p.radius = 0.5f;
  p.height = 2.0f;
  p.maxAcceleration = 8.0f;
  p.maxSpeed = 3.5f;
  p.collisionQueryRange = p.radius * 12.0f;
  p.pathOptimizationRange = p.radius * 30.0f;
  p.separationWeight = 2.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                  DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  return p;
}

void BM_RawCrowd(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::NavMesh::Impl& mesh = Mesh().GetImpl();
  dtCrowd* crowd = dtAllocCrowd();
  crowd->init(128, 1.0f, mesh.mesh);
  dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
  avoidance.velBias = 0.5f;
  avoidance.adaptiveDivs = 7;
  avoidance.adaptiveRings = 2;
  avoidance.adaptiveDepth = 3;
  crowd->setObstacleAvoidanceParams(0, &avoidance);
  const dtCrowdAgentParams params = RawParams();
  std::vector<int> agents;
  for (int i = 0; i < count; ++i) {
    Vec3 p;
    mesh.NearestPoly(Side(i, count, StartsWest(i)), mesh.queryExtents, p);
    agents.push_back(crowd->addAgent(engine::Floats(p), &params));
  }
  int frame = 0;
  const long long before = bench::Allocations();
  for (auto _ : state) {
    if (frame % kFramesPerLeg == 0) {
      const bool back = (frame / kFramesPerLeg) % 2 == 1;
      for (int i = 0; i < count; ++i) {
        Vec3 target;
        const dtPolyRef ref = mesh.NearestPoly(Side(i, count, StartsWest(i) == back), mesh.queryExtents, target);
        crowd->requestMoveTarget(agents[i], ref, engine::Floats(target));
      }
    }
    crowd->update(kDt, nullptr);
    ++frame;
  }
  state.counters["allocs/frame"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
  dtFreeCrowd(crowd);
}

void BM_NavCrowd(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::NavCrowd crowd(Mesh(), {128, 1.0f});
  std::vector<engine::NavAgentHandle> agents;
  for (int i = 0; i < count; ++i) agents.push_back(crowd.AddAgent(Side(i, count, StartsWest(i))));
  int frame = 0;
  const long long before = bench::Allocations();
  for (auto _ : state) {
    if (frame % kFramesPerLeg == 0) {
      const bool back = (frame / kFramesPerLeg) % 2 == 1;
      for (int i = 0; i < count; ++i) crowd.SetDestination(agents[i], Side(i, count, StartsWest(i) == back));
    }
    crowd.Update(kDt);
    ++frame;
  }
  state.counters["allocs/frame"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
}

// The whole component path: a world frame whose only work is the navigation stage, nodes following agents.
void BM_NavigationAgents(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::World world;
  auto& navigation = world.GetSystem<engine::NavigationSystem>();
  navigation.BuildMesh(Floor(), {}, {}, {128, 1.0f});
  std::vector<engine::NavigationAgent*> agents;
  for (int i = 0; i < count; ++i) {
    engine::SceneNode& node = world.CreateNode("agent");
    node.SetPosition(Side(i, count, StartsWest(i)));
    agents.push_back(&node.AddComponent<engine::NavigationAgent>());
  }
  world.Tick(kDt);
  int frame = 0;
  const long long before = bench::Allocations();
  for (auto _ : state) {
    if (frame % kFramesPerLeg == 0) {
      const bool back = (frame / kFramesPerLeg) % 2 == 1;
      for (int i = 0; i < count; ++i) agents[i]->SetDestination(Side(i, count, StartsWest(i) == back));
    }
    world.Tick(kDt);
    ++frame;
  }
  state.counters["allocs/frame"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
}

// The same frames everywhere (two whole legs, crossings and arrivals alike), so each run simulates the same
// walk; the median of five runs evens out a busy machine.
void Shape(benchmark::internal::Benchmark* b) {
  b->Arg(8)->Arg(32)->Arg(128)->Iterations(2 * kFramesPerLeg)->Repetitions(5)->ReportAggregatesOnly(true);
  b->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_RawCrowd)->Apply(Shape);
BENCHMARK(BM_NavCrowd)->Apply(Shape);
BENCHMARK(BM_NavigationAgents)->Apply(Shape);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  struct Capture : benchmark::ConsoleReporter {
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run>& runs) override {
      for (auto& r : runs) {
        if (r.aggregate_name == "median")
          times[r.run_name.function_name + "/" + r.run_name.args] = r.GetAdjustedRealTime();
      }
      ConsoleReporter::ReportRuns(runs);
    }
  } reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* n : {"8", "32", "128"}) {
    const double raw = reporter.times["BM_RawCrowd/" + std::string(n)];
    const double ours = reporter.times["BM_NavCrowd/" + std::string(n)];
    const double agents = reporter.times["BM_NavigationAgents/" + std::string(n)];
    if (raw <= 0) continue;
    std::printf(
        "%3s agents: NavCrowd / raw dtCrowd %.2fx, NavigationAgent frame / raw dtCrowd %.2fx (goal <= 1.1x)\n", n,
        ours / raw, agents / raw);
  }
  benchmark::Shutdown();
}
