/*
 * Hands queued bankers over to a tour that each then runs on its own. The polling loop pulls a
 * banker and starts Work on it; Tour handles one house and then starts itself again. The tour's
 * state, houseIndex and houseContainer, lives on the banker, and BankerAI supplies the choice of
 * house, the item flight and the timings.
 */
#include "game/actors/BankerManager.h"

#include "engine/reflect/TypeRegistry.h"
#include "framework/actors/ActorQueue.h"
#include "framework/core/ProductContainer.h"
#include "framework/core/ProductItem.h"
#include "game/actors/BankerAI.h"

namespace isles {

void BankerManager::BankerActivate(BankerAI& _banker) {
  if (idleQueue) idleQueue->Add(_banker);
  StartRoutine(LifeCycle());
}

engine::Routine BankerManager::LifeCycle() {
  for (;;) {
    if (BankerAI* banker = FindAvailableBanker()) banker->StartRoutine(Work(engine::Ref<BankerAI>(banker)));
    co_await engine::Wait::Seconds(kDispatchSeconds);
  }
}

BankerAI* BankerManager::FindAvailableBanker() {
  // When nothing can be pulled, the calling loop simply tries again a second later.
  if (!idleQueue || !idleQueue->CanPull(false)) return nullptr;
  return dynamic_cast<BankerAI*>(idleQueue->Pull());
}

engine::Routine BankerManager::Work(engine::Ref<BankerAI> banker) { return Tour(banker); }

// The Ref is taken by value so that the coroutine keeps its own copy across waits, and it is
// tested after each one because the banker may be gone.
engine::Routine BankerManager::Tour(engine::Ref<BankerAI> banker) {
  if (!banker) co_return;
  banker->GetNextHouse();
  if (!banker->houseContainer || banker->houseContainer->productCount() == 0) {
    co_await engine::Wait::Seconds(BankerAI::kEmptyHouseSeconds);
    if (banker) banker->StartRoutine(Tour(banker));
    co_return;
  }
  co_await banker->Walk(BankerAI::CollectPoint(*banker->houseContainer), "Walk", "Idle", false);
  while (banker && banker->houseContainer && banker->houseContainer->productCount() > 0) {
    ProductContainer& house = *banker->houseContainer;
    ProductItem* item = house.UseProduct(house.productCount() - 1, nullptr);
    // The reward ignores bankerLevel: 12 items pay 12 here, against 60 in BankerAI::Work at level
    // 1.
    if (item != nullptr) BankerAI::SendItemTo(*item, banker->GetNode(), kRewardPerItem);
    co_await engine::Wait::Seconds(BankerAI::kItemSeconds);
  }
  if (banker) banker->StartRoutine(Tour(banker));
}

void BankerManager::Register(engine::TypeRegistry& types) {
  types.ComponentClass<BankerManager>("BankerManager")
      .Configurable()
      .Field("idleQueue", &BankerManager::idleQueue)
      .Method("BankerActivate", &BankerManager::BankerActivate);
}

}  // namespace isles
