// Animation and camera per-frame costs: a crowd of controllers playing looping clips whose events call a
// registered method by name, and a brain choosing among many virtual cameras. Prints time per frame and
// heap allocations per frame (steady state should allocate nothing).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "engine/anim/Animation.h"
#include "engine/camera/Cameras.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"

namespace {

// The Chop clip raises three events per 0.75 s loop. Their function names must match the names
// Woodcutter registers, as the events find the methods by name.
constexpr const char* kWorker = R"({
  "parameters": [{"name": "Walk", "type": "trigger"}, {"name": "Chop", "type": "trigger"},
                 {"name": "Speed", "type": "float"}],
  "clips": [{"name": "Chop", "length": 0.75, "loop": true,
             "events": [{"time": 0.2, "function": "ShowTrail"}, {"time": 0.4, "function": "Hit"},
                        {"time": 0.6, "function": "HideTrail"}]},
            {"name": "Walk", "length": 0.8, "loop": true}],
  "layers": [{"name": "Base", "states": [{"name": "Idle"}, {"name": "Walk", "clip": "Walk"}, {"name": "Chop", "clip": "Chop"}],
              "anyState": [{"to": "Walk", "conditions": [{"parameter": "Walk", "mode": "if"}]},
                           {"to": "Chop", "conditions": [{"parameter": "Chop", "mode": "if"}]}]},
             {"name": "Carry", "weight": 1, "states": [{"name": "Hold"}]}]
})";

// The target of the clip events. Hit does a trivial amount of work and the other two none, so the
// time measured is that of finding and calling the methods.
struct Woodcutter : engine::Component {
  int hits = 0;
  void Hit() { ++hits; }
  void ShowTrail() {}
  void HideTrail() {}
  static void Register(engine::TypeRegistry& types) {
    types.ComponentClass<Woodcutter>("BenchWoodcutter")
        .Method("Hit", &Woodcutter::Hit)
        .Method("ShowTrail", &Woodcutter::ShowTrail)
        .Method("HideTrail", &Woodcutter::HideTrail);
  }
};
void RegisterBenchTypes(engine::TypeRegistry& types) { Woodcutter::Register(types); }

void BM_ControllersWithClipEvents(benchmark::State& state) {
  engine::TypeRegistry::Global().Use(&RegisterBenchTypes);
  std::string error;
  // Declared before the world and therefore destroyed after it; the controllers are given only the
  // raw pointer.
  const auto asset = engine::AnimationControllerAsset::FromJsonText(kWorker, error);
  engine::World world;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    auto& node = world.CreateNode("worker");
    auto& anim = node.AddComponent<engine::AnimationController>();
    anim.SetController(asset.get());
    node.AddComponent<Woodcutter>();
    // Starts the workers at 16 different offsets in the clip, so their events are spread over many
    // frames instead of all falling on the same one.
    anim.Play("Chop", 0, static_cast<float>(i % 16) / 16.0f);
  }
  // Two seconds, or more than two and a half loops of Chop, so each event has come round at least
  // twice before allocations are counted and first-use work stays out of the figure.
  for (int i = 0; i < 120; ++i) world.Tick(1.0f / 60.0f);
  const long long before = bench::Allocations();
  for (auto _ : state) world.Tick(1.0f / 60.0f);
  state.counters["allocs/frame"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
  // Worked out from the clip, not measured: 100 workers with 3 events every 0.75 s at 60 frames
  // per second make about 6.7 events per frame.
  state.counters["events/frame"] = count * 3.0 / 0.75 / 60.0;
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ControllersWithClipEvents)->Arg(100)->Arg(1000);

// Measures the brain's choice among the cameras together with the blends that a change of priority
// sets off.
void BM_BrainAmongVirtualCameras(benchmark::State& state) {
  engine::World world;
  auto& main = world.CreateNode("Main Camera");
  main.SetTag("MainCamera");
  main.AddComponent<engine::Camera>();
  // The blend lasts one second, as long as the 60 frames between priority changes, so blending
  // goes on for much of the run.
  main.AddComponent<engine::CameraBrain>().defaultBlend = {engine::CameraBlendStyle::EaseInOut, 1.0f};
  auto& player = world.CreateNode("Player");
  const int count = static_cast<int>(state.range(0));
  engine::VirtualCamera* first = nullptr;
  for (int i = 0; i < count; ++i) {
    auto& vcam = world.CreateNode("vcam_" + std::to_string(i)).AddComponent<engine::VirtualCamera>();
    vcam.follow = player;
    vcam.framing.damping = engine::Vec3(0.5f);
    // Priorities run from 0 to 6 and repeat, so many cameras tie. The first one has 0; raised to
    // 100 it outranks all the others, and back at 0 it yields to a higher one.
    vcam.SetPriority(i % 7);
    if (first == nullptr) first = &vcam;
  }
  int frame = 0;
  const long long before = bench::Allocations();
  for (auto _ : state) {
    // Every second a camera is raised and the brain blends.
    if (++frame % 60 == 0) first->SetPriority(first->GetPriority() == 100 ? 0 : 100);
    // The player moves each frame, so the damped cameras that follow it keep having a new position
    // to catch up with.
    player.Translate(engine::Vec3(0.01f, 0, 0));
    world.Tick(1.0f / 60.0f);
  }
  state.counters["allocs/frame"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BrainAmongVirtualCameras)->Arg(4)->Arg(64);

}  // namespace

BENCHMARK_MAIN();
