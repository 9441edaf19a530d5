// The logic cost of one frame of idle queues and bankers.
//  - BM_QueueChurnFrame: one straight queue of n actors; once a second the settled head is taken and sent to
//    the back of the line again, so that every second a reorder restarts and the whole line walks one slot up.
//  - BM_BankersFrame: n bankers touring 10 houses whose generators refill every 5 s.
// Measured after 20 s of play. Also the heap allocations per frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BuildInfo.h"
#include "GameBenchSession.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavigationAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/actors/ActorBase.h"
#include "framework/actors/ActorQueue.h"
#include "framework/core/CurrentGame.h"
#include "game/GameTypes.h"
#include "game/actors/BankerAI.h"
#include "game/construction/ConstructorWithParticle.h"

namespace {

using engine::SceneNode;
using engine::Vec3;
// One tick is a sixtieth of a second of game time. Both benchmarks also use it to turn iteration
// counts back into game seconds for their per-second counters.
constexpr float kDt = 1.0f / 60.0f;

// Takes the settled head once a second and queues it again at the back.
class Churn final : public engine::Component {
 public:
  engine::Ref<isles::ActorQueue> queue;
  // Points at a counter owned by the benchmark function. It is incremented without a null check,
  // so it must be set before the first repeat runs.
  long long* cycles = nullptr;

  void Start() override {
    // The lambda reads the fields when it fires, not here, so they may be filled in after
    // AddComponent returns.
    InvokeRepeating(
        [this] {
          // A head that is not ready is skipped until the next repeat, so heads_taken_per_s can
          // fall below 1.
          if (!queue || !queue->CanPull(false)) return;
          if (isles::ActorBase* head = queue->Pull()) {
            // The pulled actor goes straight back in, which keeps the same n actors in circulation
            // for the whole run.
            queue->Add(*head);
            ++*cycles;
          }
        },
        1.0f, 1.0f);
  }
};

// Loads the map's content templates from the source tree.
struct Session : GameBenchSession {
  // The root must be set before any Resources::Load, so each benchmark creates its Session first.
  Session() { engine::Resources::SetRoot(std::string(isles::build::kSourceDir) + "/content"); }
};

void Floor(engine::World& world, float size) {
  engine::NavBuildInput floor;
  floor.planes.push_back({Vec3(0.0f), engine::Vec2(size, size)});
  world.GetSystem<engine::NavigationSystem>().BuildMesh(floor, {});
}

void BM_QueueChurnFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Session session;
  // Declared outside the world's block so that it outlives the Churn component that writes to it.
  long long cycles = 0;
  {
    engine::World world;
    // The floor grows with the line: for n = 100 it is 240 wide, while the line starts at x = -50
    // and 100 places of 0.8 span 79.2.
    Floor(world, 2.0f * static_cast<float>(n) + 40.0f);
    SceneNode& line = world.CreateNode("Line");
    line.SetPosition(Vec3(-static_cast<float>(n) * 0.5f, 0.0f, 0.0f));
    auto& queue = line.AddComponent<isles::ActorQueue>();
    queue.capacity = -1;
    queue.arangeOffset = Vec3(0.8f, 0.0f, 0.0f);
    std::vector<isles::ActorBase*> actors;
    for (int i = 0; i < n; ++i) {
      SceneNode& node = world.CreateNode("Actor" + std::to_string(i));
      // Actors start 6 units to the side of the line at the queue's own 0.8 spacing, so they have
      // to walk to their places.
      node.SetPosition(Vec3(-static_cast<float>(n) * 0.5f + 0.8f * static_cast<float>(i), 0.0f, 6.0f));
      node.AddComponent<engine::NavigationAgent>().radius = 0.3f;
      actors.push_back(&node.AddComponent<isles::ActorBase>());
    }
    world.Tick(kDt);
    for (isles::ActorBase* actor : actors) queue.Add(*actor);
    auto& churn = line.AddComponent<Churn>();
    churn.queue = &queue;
    churn.cycles = &cycles;
    // 1,200 ticks of 1/60 s make the 20 s of play that precede measuring.
    for (int i = 0; i < 20 * 60; ++i) world.Tick(kDt);

    // Baselines are taken after the warm-up, so setup and the first walk into line do not count.
    const long long cyclesBefore = cycles;
    const long long allocationsBefore = bench::Allocations();
    for (auto _ : state) world.Tick(kDt);
    state.counters["actors"] = n;
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - allocationsBefore) / static_cast<double>(state.iterations());
    // The divisor is game time, not wall time: 600 iterations are 10 s, so 10 pulls give 1.0
    // however fast the machine is.
    state.counters["heads_taken_per_s"] =
        static_cast<double>(cycles - cyclesBefore) / (static_cast<double>(state.iterations()) * kDt);
  }
}
BENCHMARK(BM_QueueChurnFrame)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_BankersFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  constexpr int kHouses = 10;
  Session session;
  {
    engine::World world;
    Floor(world, 80.0f);
    engine::Ref<engine::Template> house = engine::Resources::Load<engine::Template>("templates/production/House");
    engine::Ref<engine::Template> bankerTemplate =
        engine::Resources::Load<engine::Template>("templates/actors/Banker");
    std::vector<isles::ConstructorWithParticle*> sites;
    for (int h = 0; h < kHouses; ++h) {
      SceneNode& site = world.CreateNode("HouseSite" + std::to_string(h));
      // Houses stand in two rows, even ones at z = -15 and odd ones at z = 15, with x from -30 to
      // 28.5, inside the 80-wide floor.
      site.SetPosition(Vec3(-30.0f + 6.5f * static_cast<float>(h), 0.0f, (h % 2 == 0) ? -15.0f : 15.0f));
      sites.push_back(&site.AddComponent<isles::ConstructorWithParticle>());
      SceneNode& copy = engine::Instantiate(*house, &site);
      copy.SetLocalPosition(Vec3(0.0f));
    }
    std::vector<isles::BankerAI*> bankers;
    for (int b = 0; b < n; ++b) {
      SceneNode& node = engine::Instantiate(*bankerTemplate, nullptr);
      node.SetName("Banker" + std::to_string(b));
      // Bankers fill rows of 50: banker 57 stands at x = -14.4, z = 0.8.
      node.SetPosition(Vec3(-20.0f + 0.8f * static_cast<float>(b % 50), 0.0f, 0.8f * static_cast<float>(b / 50)));
      auto* banker = node.GetComponent<isles::BankerAI>();
      for (auto* site : sites) banker->houseList.emplace_back(site);
      // All bankers share the same house list but start at staggered entries, so banker 23 begins
      // at index 3 and the load is spread.
      banker->houseIndex = b % kHouses;
      bankers.push_back(banker);
    }
    world.Tick(kDt);
    for (isles::BankerAI* banker : bankers) banker->BankerActivate();
    for (int i = 0; i < 20 * 60; ++i) world.Tick(kDt);

    // Money earned in the warm-up is left out by counting only the difference from here.
    const int moneyBefore = isles::CurrentGame::money();
    const long long allocationsBefore = bench::Allocations();
    for (auto _ : state) world.Tick(kDt);
    state.counters["bankers"] = n;
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - allocationsBefore) / static_cast<double>(state.iterations());
    state.counters["money_per_s"] = static_cast<double>(isles::CurrentGame::money() - moneyBefore) /
                                    (static_cast<double>(state.iterations()) * kDt);
  }
}
BENCHMARK(BM_BankersFrame)->Arg(1)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
