// Build sites and pay-in points: one frame of N money pay-in points with the player standing on all of them
// (the per-frame cost and heap allocations of the accelerating tick), and one re-test of a map of N sites
// chained by dependencies (what every completed site triggers on the whole map).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "GameBenchSession.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/TextLabel.h"
#include "framework/construction/BuildingBase.h"
#include "framework/construction/ConstructorDependency.h"
#include "framework/core/CurrentGame.h"
#include "game/GameTypes.h"
#include "game/construction/ConstructorWithParticle.h"
#include "game/money/MoneyInteractorAlternativeAnimated.h"
#include "game/player/Player.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
// One billion, and the price of two billion below, both fit in a 32-bit int, whose limit is
// 2,147,483,647.
constexpr int kRichPlayer = 1'000'000'000;

using Session = GameBenchSession;

// Times whole world ticks while all signs take payment at once. Running it with 1 and with 50
// points separates the cost per point from the fixed cost of a frame.
void BM_PayInFrame(benchmark::State& state) {
  const int points = static_cast<int>(state.range(0));
  Session session;
  {
    engine::World world;
    auto& root = world.CreateNode("Root").AddComponent<isles::BuildingBase>();
    std::vector<isles::MoneyInteractorAlternativeAnimated*> signs;
    for (int i = 0; i < points; ++i) {
      // Sites are created beneath the node of the root building, and each sign beneath its site,
      // so the whole map is one tree when Init is called on the root.
      engine::SceneNode& site = world.CreateNode("Site" + std::to_string(i), &root.GetNode());
      site.AddComponent<isles::ConstructorWithParticle>();
      engine::SceneNode& signNode = world.CreateNode("Sign", &site);
      auto& sign = signNode.AddComponent<isles::MoneyInteractorAlternativeAnimated>();
      sign.isPermanent = true;
      sign.moneyAmount = 2'000'000'000;  // never completes during the run
      sign.moneyText = &world.CreateNode("Amount", &signNode).AddComponent<engine::TextLabel>();
      // Both text fields share one label, so a sign needs just two display nodes, the label and
      // the ring.
      sign.inventoryAmountText = sign.moneyText;
      sign.fillImage = &world.CreateNode("Ring", &signNode).AddComponent<engine::ImageElement>();
      signs.push_back(&sign);
    }
    // Init comes after all sites and signs are in the tree and before the first tick.
    root.Init(nullptr, "Root", false);
    engine::SceneNode& playerNode = world.CreateNode("Player");
    playerNode.SetTag("Player");
    auto& collider = playerNode.AddComponent<engine::SphereCollider>();
    playerNode.AddComponent<isles::Player>();
    world.Tick(kDt);
    isles::CurrentGame::SetMoney(kRichPlayer);
    // The entry is reported by hand with the player's collider. That puts the player on every sign
    // at once without placing nodes or waiting for physics to find the overlaps.
    for (auto* sign : signs) sign->OnTriggerEnter(collider);
    for (int i = 0; i < 120; ++i) world.Tick(kDt);  // the interval has shrunk to its floor

    // The first sign stands for all of them, as they are set up alike. Its remaining price falls
    // as it is paid, so the later value is subtracted from this one.
    const int requiredBefore = signs.front()->requiredMoney();
    const long long allocationsBefore = bench::Allocations();
    for (auto _ : state) {
      // The balance is restored before every tick, so a long run cannot drain it and leave the
      // signs with nothing to take.
      isles::CurrentGame::SetMoney(kRichPlayer);
      world.Tick(kDt);
    }
    state.counters["points"] = points;
    state.counters["paid_per_point_frame"] = static_cast<double>(requiredBefore - signs.front()->requiredMoney()) /
                                             static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - allocationsBefore) / static_cast<double>(state.iterations());
  }
}
BENCHMARK(BM_PayInFrame)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond);

// Times RefreshConstructors alone: no tick runs inside the loop and nothing is completed between
// passes, so each pass tests the map in the same state.
void BM_RefreshChainedMap(benchmark::State& state) {
  const int sites = static_cast<int>(state.range(0));
  Session session;
  {
    engine::World world;
    auto& root = world.CreateNode("Root").AddComponent<isles::BuildingBase>();
    isles::ConstructorBase* previous = nullptr;
    for (int i = 0; i < sites; ++i) {
      engine::SceneNode& node = world.CreateNode("Site" + std::to_string(i), &root.GetNode());
      auto& site = node.AddComponent<isles::ConstructorWithParticle>();
      site.focusWhenUnlocked = false;
      // Every site but the first depends on the one made just before it. With 100 sites that gives
      // 99 dependencies in one chain.
      if (previous != nullptr) node.AddComponent<isles::ConstructorDependency>().constructors = {previous};
      previous = &site;
    }
    // The chain is complete before Init runs, so the root starts with all dependencies in place.
    root.Init(nullptr, "Root", false);
    world.Tick(kDt);
    for (auto _ : state) root.RefreshConstructors();
    state.counters["sites"] = sites;
    // The site count is handed over for the complexity fit, which compares the times for 100 and
    // 1,000 sites and shows how the cost grows with the map.
    state.SetComplexityN(sites);
  }
}
BENCHMARK(BM_RefreshChainedMap)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
