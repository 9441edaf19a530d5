// The logic cost of one frame of shop crews at work: crews of 10 employees (100 in the largest case), each
// crew pairing once a second and carrying logs from a source to three demand piles that are emptied every two
// seconds and ask again. Measured after half a minute of play, so that most employees are out fetching,
// delivering or walking back. Also the heap allocations per frame and the logs delivered.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BuildInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/actors/ActorDemandJob.h"
#include "framework/actors/ActorManager.h"
#include "framework/actors/ActorSupplyJob.h"
#include "framework/construction/ShopBase.h"
#include "framework/core/ProductAllocater.h"
#include "framework/core/ProductContainer.h"
#include "framework/core/ProductDefinitionBase.h"
#include "framework/core/SimpleProductContainerSequencer.h"
#include "game/GameTypes.h"

namespace {

using engine::SceneNode;
using engine::Vec3;

// Stands in for a converter: empties its pile every two seconds and asks the crew again.
class Drain final : public engine::Component {
 public:
  // Both refs are filled in only after AddComponent has returned, so every pass tests them before
  // use.
  engine::Ref<isles::ActorManager> crew;
  engine::Ref<isles::ProductContainerBase> pile;
  // Points at the one total in BM_CrewFrame that all drains share. It is dereferenced unchecked,
  // so it must be set before the first pass and outlive the world.
  long long* delivered = nullptr;

  // The first pass comes after 0.1 s, then one every 2 s.
  void Start() override {
    InvokeRepeating(
        [this] {
          // A missing pile or crew skips just this pass; the repeat stays scheduled.
          if (!pile || !crew) return;
          *delivered += pile->productCount();
          // The count has to be read before this line, since emptying the pile loses it.
          pile->DestroyAllProducts();
          crew->Request(&GetNode());
        },
        0.1f, 2.0f);
  }
};

// Builds the node inactive and activates it last, so that the walk spot and the definitions are in
// place by then. With `demand` the point gets a container and asks for logs; without it, it
// supplies them.
isles::ProductAllocater& MakePoint(engine::World& world, SceneNode& shop, const std::string& name, const Vec3& at,
                                   isles::ProductDefinition* log, bool demand) {
  SceneNode& node = world.CreateNode(name, &shop);
  node.SetActive(false);
  // A world position: callers have already added the shop's x, so a local one would count that
  // offset twice.
  node.SetPosition(at);
  SceneNode& spot = world.CreateNode("Spot", &node);
  spot.SetLocalPosition(Vec3(0.0f, 0.0f, -1.0f));
  if (demand) {
    node.AddComponent<isles::SimpleProductContainerSequencer>().capactiy = 6;
    node.AddComponent<isles::ProductContainer>();
    node.AddComponent<isles::ActorDemandJob>().walkTransform = &spot;
  } else {
    node.AddComponent<isles::ActorSupplyJob>().walkTransform = &spot;  // no container: a source
  }
  auto& point = node.AddComponent<isles::ProductAllocater>();
  point.definitions.emplace_back(log);
  node.SetActive(true);
  return point;
}

// The library may call this several times while it settles on an iteration count, and each call
// builds and warms up a fresh world.
void BM_CrewFrame(benchmark::State& state) {
  const int crews = static_cast<int>(state.range(0));
  constexpr int kEmployeesPerCrew = 10;
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  engine::Resources::SetRoot(std::string(isles::build::kSourceDir) + "/content");
  engine::TypeRegistry::Global().Use(&isles::RegisterGameTypes);
  // Declared outside the block below, so the store outlives the world that may still use it.
  engine::MemoryPrefsStore prefs;
  engine::Prefs::Use(&prefs);
  long long delivered = 0;
  {
    engine::World world;
    constexpr float kDt = 1.0f / 60.0f;
    engine::NavBuildInput floor;
    // One strip 40 wide per crew, matching the shop spacing: 10 crews give a floor of 400 by 40.
    floor.planes.push_back({Vec3(0.0f), engine::Vec2(40.0f * static_cast<float>(crews), 40.0f)});
    world.GetSystem<engine::NavigationSystem>().BuildMesh(floor, {});
    isles::ProductDefinition* log = engine::Resources::Load<isles::ProductDefinition>("Log").Get();
    engine::Ref<engine::Template> employee = engine::Resources::Load<engine::Template>("templates/actors/Employee");

    std::vector<isles::ActorManager*> managers;
    for (int c = 0; c < crews; ++c) {
      // Centres the row on the origin: a single crew stands at 0, ten run from -180 to 180.
      const float x = (static_cast<float>(c) - 0.5f * static_cast<float>(crews - 1)) * 40.0f;
      SceneNode& shop = world.CreateNode("Shop" + std::to_string(c));
      shop.SetPosition(Vec3(x, 0.0f, 0.0f));
      shop.AddComponent<isles::ShopBase>();
      MakePoint(world, shop, "Woods", Vec3(x + 12.0f, 0.0f, 10.0f), log, false);
      SceneNode& crewNode = world.CreateNode("Crew", &shop);
      SceneNode& line = world.CreateNode("Line", &crewNode);
      line.SetPosition(Vec3(x - 14.0f, 0.0f, -14.0f));
      auto& crew = crewNode.AddComponent<isles::ActorManager>();
      crew.actorWaitQueue = &line;
      crew.productDefinitions.emplace_back(log);
      crew.employeeActorPrefab = employee.Get();
      for (int d = 0; d < 3; ++d) {
        // The piles stand at x - 12, x - 6 and x, across from the source at x + 12.
        isles::ProductAllocater& pile =
            MakePoint(world, shop, "Pile" + std::to_string(d), Vec3(x - 12.0f + 6.0f * d, 0.0f, 12.0f), log, true);
        auto& drain = pile.GetNode().AddComponent<Drain>();
        drain.crew = &crew;
        // MakePoint never assigns `container`, so the allocater must hold it by now; a null here
        // would make the drain skip every pass.
        drain.pile = pile.container;
        drain.delivered = &delivered;
      }
      managers.push_back(&crew);
    }
    // One frame passes before hiring, so the crews are asked for employees only once the world has
    // run.
    world.Tick(kDt);
    for (isles::ActorManager* crew : managers) crew->ChangeActorCount(kEmployeesPerCrew);
    // 1800 frames of 1/60 s, about 15 passes of each drain.
    for (int i = 0; i < 30 * 60; ++i) world.Tick(kDt);

    // Sampled once before timing: an empty slot or an actor without a demand job counts as 0.
    int busy = 0;
    for (isles::ActorManager* crew : managers)
      for (const auto& actor : crew->actors) busy += actor && actor->demandJob ? 1 : 0;
    // Both baselines are taken after the warm-up, which keeps setup and hiring out of the
    // averages.
    const long long deliveredBefore = delivered;
    const long long allocationsBefore = bench::Allocations();
    for (auto _ : state) world.Tick(kDt);
    state.counters["employees"] = static_cast<double>(crews * kEmployeesPerCrew);
    state.counters["busy_at_start"] = static_cast<double>(busy);
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - allocationsBefore) / static_cast<double>(state.iterations());
    // Deliveries are counted in bursts, when a drain fires, not as they arrive: 18 logs over 120
    // frames read as 0.15.
    state.counters["logs_per_frame"] =
        static_cast<double>(delivered - deliveredBefore) / static_cast<double>(state.iterations());
  }
  // Detaches the global prefs before the local store goes out of scope.
  engine::Prefs::Use(nullptr);
}
BENCHMARK(BM_CrewFrame)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
