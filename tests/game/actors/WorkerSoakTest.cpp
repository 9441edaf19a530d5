// Half an hour of the worker economy on a small map: woodcutters feed a sawmill's carriers, the sawmill's
// converter turns logs into planks, a buyer takes planks away, a banker collects the houses' money. No worker
// may get stuck and no product may be lost or made twice. Deterministic: fixed frame time, fixed seed, no
// wall clock.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/reflect/TypeRegistry.h"
#include "framework/core/CurrentGame.h"
#include "game/GameTypes.h"
#include "tests/game/actors/WorkerSoakMap.h"
#include "tests/kit/WorldFixture.h"

namespace {

class WorkerSoakTest : public testkit::WorldFixture {
 protected:
  WorkerSoakTest() { engine::TypeRegistry::Global().Use(&isles::RegisterGameTypes); }
};

TEST_F(WorkerSoakTest, HalfAnHourOfWorkersASawmillAndABankerStrandsNoOneAndLosesNoProduct) {
  constexpr int kWoodcutters = 3;
  constexpr double kMinutes = 30.0;
  constexpr double kWarmUpSeconds = 120.0;
  constexpr double kLongestIdleSeconds = 240.0;  // "every few minutes"
  constexpr float kDt = 1.0f / 30.0f;

  soakmap::Map map = soakmap::Build(World(), 1, kWoodcutters);
  StepFrame(kDt);
  soakmap::JoinWorkers(map, kWoodcutters);
  ASSERT_EQ(map.workers.size(), static_cast<std::size_t>(kWoodcutters + 1));

  struct Watch {
    int carried = 0;
    int deliveries = 0;
    double lastDelivery = 0.0;
    double longestGap = 0.0;
  };
  std::vector<Watch> watches(map.workers.size());
  soakmap::Ledger ledger;
  const int moneyBefore = isles::CurrentGame::money();
  int lastMoney = moneyBefore;
  double lastPayment = 0.0;
  double longestUnpaid = 0.0;

  int frame = 0;
  while (World().GetTime().time < kMinutes * 60.0) {
    StepFrame(kDt);
    ++frame;
    ledger.Observe(World());
    if (frame % 3 != 0) continue;
    const double now = World().GetTime().time;
    if (isles::CurrentGame::money() != lastMoney) {
      if (now > kWarmUpSeconds) longestUnpaid = std::max(longestUnpaid, now - lastPayment);
      lastMoney = isles::CurrentGame::money();
      lastPayment = now;
    }
    for (std::size_t i = 0; i < map.workers.size(); ++i) {
      ASSERT_TRUE(map.workers[i]) << "worker " << i << " is gone";
      Watch& watch = watches[i];
      const int carried = map.workers[i]->container->productCount();
      if (watch.carried > 0 && carried == 0) {
        ++watch.deliveries;
        if (now > kWarmUpSeconds) watch.longestGap = std::max(watch.longestGap, now - watch.lastDelivery);
        watch.lastDelivery = now;
      }
      watch.carried = carried;
    }
  }
  const double end = World().GetTime().time;

  for (std::size_t i = 0; i < watches.size(); ++i) {
    const Watch& watch = watches[i];
    const std::string who = map.workers[i]->GetNode().GetName() + " #" + std::to_string(i);
    EXPECT_GT(watch.deliveries, 10) << who;
    EXPECT_LE(std::max(watch.longestGap, end - watch.lastDelivery), kLongestIdleSeconds) << who;
  }

  for (const std::string& fault : ledger.Faults()) ADD_FAILURE() << fault;
  const soakmap::Ledger::Kind logs = ledger.Of("Log");
  const soakmap::Ledger::Kind planks = ledger.Of("Plank");
  EXPECT_EQ(logs.made, logs.destroyed + ledger.Live("Log"));
  // Every log that went away went into the converter, which makes one plank of each (one may be in the saw).
  EXPECT_GE(logs.destroyed, planks.made);
  EXPECT_LE(logs.destroyed, planks.made + 1);
  EXPECT_EQ(planks.destroyed, map.Sold()) << "planks only leave by being sold";
  EXPECT_EQ(planks.made, planks.destroyed + ledger.Live("Plank"));
  EXPECT_GT(map.Sold(), 100) << "the economy ran";

  const soakmap::Ledger::Kind money = ledger.Of("Money");
  EXPECT_EQ(money.made, money.destroyed + ledger.Live("Money"));
  const int bankerLevel = map.crews[0].banker->bankerLevel;
  EXPECT_EQ(isles::CurrentGame::money() - moneyBefore, money.destroyed * bankerLevel * 5)
      << "every bundle that left a house was paid once";
  EXPECT_GT(money.destroyed, 100);
  EXPECT_LE(std::max(longestUnpaid, end - lastPayment), kLongestIdleSeconds) << "the banker keeps touring";
}

}  // namespace
