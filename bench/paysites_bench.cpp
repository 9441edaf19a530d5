// Road signs and product sites: one frame with the player standing on N road signs at once (one physics
// step per frame: the trigger-stay payment step of every sign), and one frame with the player standing on N
// product sites (the per-frame tick: timers, money payment, completion test, rows). Prints the time and the
// heap allocations per frame; steady state should allocate nothing.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "GameBenchSession.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/TextLabel.h"
#include "framework/construction/Constructor.h"
#include "framework/construction/ConstructorProductInteractor.h"
#include "framework/core/CurrentGame.h"
#include "game/GameTypes.h"
#include "game/construction/GameShop.h"
#include "game/money/RoadMoneyInteractor.h"
#include "game/player/GamePlayer.h"

namespace {

constexpr float kStep = 0.02f;  // one physics step per frame
constexpr int kRichPlayer = 1'000'000'000;
constexpr int kNeverDone = 2'000'000'000;

using Session = GameBenchSession;

// N sites under one root, each with a trigger box at the origin carrying the point P, and the player there.
template <class P, class Setup>
std::vector<P*> Scene(engine::World& world, int points, Setup&& setup) {
  auto& root = world.CreateNode("Root").AddComponent<isles::GameShop>();
  std::vector<P*> out;
  for (int i = 0; i < points; ++i) {
    engine::SceneNode& site = world.CreateNode("Site" + std::to_string(i), &root.GetNode());
    site.AddComponent<isles::Constructor>().focusWhenUnlocked = false;
    engine::SceneNode& node = world.CreateNode("Sign", &site);
    auto& box = node.AddComponent<engine::BoxCollider>();
    box.SetSize({2.0f, 2.0f, 2.0f});
    box.SetTrigger(true);
    P& point = node.AddComponent<P>();
    point.isPermanent = true;
    setup(world, point);
    out.push_back(&point);
  }
  root.Init(nullptr, "Root", false);
  engine::SceneNode& player = world.CreateNode("Player");
  player.SetTag("Player");
  player.AddComponent<engine::PhysicsBody>().SetKinematic(true);
  player.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
  player.AddComponent<isles::GamePlayer>();
  world.Tick(kStep);
  player.SetPosition({0.0f, 0.0f, 0.0f});
  isles::CurrentGame::SetMoney(kRichPlayer);
  for (int i = 0; i < 200; ++i) world.Tick(kStep);  // payments have reached their steady pace
  return out;
}

template <class P>
void Measure(benchmark::State& state, engine::World& world, const std::vector<P*>& points) {
  const int requiredBefore = points.front()->requiredMoney();
  const long long allocationsBefore = bench::Allocations();
  for (auto _ : state) {
    isles::CurrentGame::SetMoney(kRichPlayer);
    world.Tick(kStep);
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["points"] = static_cast<double>(points.size());
  state.counters["paid_per_point_frame"] =
      static_cast<double>(requiredBefore - points.front()->requiredMoney()) / frames;
  state.counters["allocs_per_frame"] = static_cast<double>(bench::Allocations() - allocationsBefore) / frames;
}

void BM_RoadSignsFrame(benchmark::State& state) {
  Session session;
  engine::World world;
  const auto signs = Scene<isles::RoadMoneyInteractor>(
      world, static_cast<int>(state.range(0)), [](engine::World& w, isles::RoadMoneyInteractor& sign) {
        sign.moneyAmount = kNeverDone;
        sign.moneyText = &w.CreateNode("Amount", &sign.GetNode()).AddComponent<engine::TextLabel>();
        sign.fillImage = &w.CreateNode("Ring", &sign.GetNode()).AddComponent<engine::ImageElement>();
      });
  Measure(state, world, signs);
}
BENCHMARK(BM_RoadSignsFrame)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond);

void BM_ProductSitesFrame(benchmark::State& state) {
  Session session;
  engine::World world;
  const auto sites = Scene<isles::ConstructorProductInteractor>(
      world, static_cast<int>(state.range(0)),
      [](engine::World&, isles::ConstructorProductInteractor& point) { point.moneyAmount = kNeverDone; });
  Measure(state, world, sites);
}
BENCHMARK(BM_ProductSitesFrame)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
