/*
 * Runs a banker's endless tour of the houses: pick the next one, walk to it, take its products one
 * at a time and turn each into money. BankerActivate starts Work, and each Work ends by starting
 * its successor. GetNextHouse hands its choice to Work through houseContainer, where null means
 * there is nothing to visit.
 */
#include "game/actors/BankerAI.h"

#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/core/CurrentGame.h"
#include "framework/core/ProductGenerator.h"
#include "framework/core/ProductItem.h"
#include "game/actors/BankerManager.h"
#include "game/construction/ConstructorWithParticle.h"
#include "game/ui/FloatingAmounts.h"

namespace isles {

void BankerAI::BankerActivate() { StartRoutine(Work()); }

// Clears the old choice first, so an empty list, a missing or disabled house, or one without a
// generator leaves null. The index still moves past an unusable house, so the tour cannot stall on
// it. With 3 houses and houseIndex -1, -1 % 3 is -1 and adding 3 gives 2: house 2 is tried and the
// index becomes 0.
void BankerAI::GetNextHouse() {
  const int count = static_cast<int>(houseList.size());
  houseContainer = nullptr;
  if (count == 0) return;
  // An index placed out of range in the scene starts the tour where it would wrap to.
  houseIndex = ((houseIndex % count) + count) % count;
  const ConstructorWithParticle* house = houseList[houseIndex].Get();
  if (house != nullptr && house->IsEnabled()) {
    houseContainer = house->GetNode().GetComponentInChildren<ProductGenerator>();
  }
  houseIndex = (houseIndex + 1) % count;
}

engine::Routine BankerAI::Work() {
  GetNextHouse();
  if (!houseContainer || houseContainer->productCount() == 0) {
    ShowZZZ();
    co_await engine::Wait::Seconds(kEmptyHouseSeconds);
    StartRoutine(Work());
    co_return;
  }
  HideZZZ();
  co_await Walk(CollectPoint(*houseContainer), "Walk", "Idle", false);
  // Read once per visit, so a level gained while collecting pays from the next house on.
  const int reward = bankerLevel * kRewardPerLevel;
  // The house may vanish during a wait, so the reference is tested again on each pass; products
  // that arrive meanwhile are collected too.
  while (houseContainer && houseContainer->productCount() > 0) {
    ProductItem* item = houseContainer->UseProduct(houseContainer->productCount() - 1, nullptr);
    if (item != nullptr) SendItemTo(*item, GetNode(), reward);
    co_await engine::Wait::Seconds(kItemSeconds);
  }
  StartRoutine(Work());
}

engine::Vec3 BankerAI::CollectPoint(const ProductContainer& house) {
  const engine::SceneNode& node = house.GetNode();
  return node.GetChildCount() > 0 ? node.GetChild(0).GetPosition() : node.GetPosition();
}

void BankerAI::SendItemTo(ProductItem& item, engine::SceneNode& banker, int reward) {
  engine::SceneNode& node = item.GetNode();
  engine::Tweens::Kill(node);
  engine::Tweens::Move(node, banker.GetPosition(), kItemSeconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete([flown = engine::Ref<engine::SceneNode>(node), collector = engine::Ref<engine::SceneNode>(&banker),
                   reward] {
        // Money is added on arrival, ahead of the two checks, so it is paid even if the banker has
        // gone by then.
        CurrentGame::SetMoney(CurrentGame::money() + reward);
        if (collector) FloatingAmounts::Gain(*collector, reward);
        if (flown) flown->GetWorld()->Destroy(*flown);
      });
}

void BankerAI::ShowZZZ() {
  if (zzz) zzz->SetActive(true);
}

void BankerAI::HideZZZ() {
  if (zzz) zzz->SetActive(false);
}

void BankerAI::Register(engine::TypeRegistry& types) {
  types.ComponentClass<BankerAI>("BankerAI")
      .Base<ActorBase>()
      .Field("owner", &BankerAI::owner)
      .Field("houseContainer", &BankerAI::houseContainer)
      .Field("isActive", &BankerAI::isActive)
      .Field("houseList", &BankerAI::houseList)
      .Field("houseIndex", &BankerAI::houseIndex)
      .Field("bankerLevel", &BankerAI::bankerLevel)
      .Field("zzz", &BankerAI::zzz)
      .Method("BankerActivate", &BankerAI::BankerActivate)
      .Method("ShowZZZ", &BankerAI::ShowZZZ)
      .Method("HideZZZ", &BankerAI::HideZZZ);
}

}  // namespace isles
