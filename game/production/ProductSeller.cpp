/*
 * Sells a visitor's products one by one for as long as the visitor exists. Each pass of the
 * coroutine picks a kind from the visitor's stack, waits, checks that the sale is still possible,
 * moves the item to the market's pile and credits its price, then clears the pile after a second
 * wait. The price table is static, so it can be read without a seller.
 */
#include "game/production/ProductSeller.h"

#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/core/CurrentGame.h"
#include "framework/core/Lazy.h"
#include "framework/core/ProductContainerBase.h"
#include "framework/core/ProductDefinitionBase.h"
#include "framework/core/ProductItem.h"
#include "game/money/BuildMoney.h"
#include "game/player/GamePlayer.h"
#include "game/production/ProductAllocatorTarn.h"
#include "game/ui/AudioManager.h"
#include "game/ui/FloatingAmounts.h"

namespace isles {

namespace {
constexpr int kSaleClip = 5;
}  // namespace

// The match is exact and case-sensitive: "log" gives 0. A price of 0 does not stop a sale; the
// item is still taken.
int ProductSeller::SalePrice(std::string_view kind) {
  if (kind == "Log") return 2;
  if (kind == "Plank") return 4;
  if (kind == "Stone") return 8;
  if (kind == "Brick") return 16;
  return 0;
}

void ProductSeller::Awake() {
  ProductAllocater::Awake();
  if (!container) engine::Log::Warning("market", "seller '" + GetNode().GetName() + "' has no pile to sell onto");
}

ProductDefinitionBase* ProductSeller::TopmostKindIn(ProductContainerBase& source) const {
  // The end of `products` is the top of the stack. With Plank, Log, Brick from bottom to top and
  // definitions Plank, Log, the result is Log.
  for (auto it = source.products.rbegin(); it != source.products.rend(); ++it) {
    const ProductItem* item = it->Get();
    if (item == nullptr) continue;
    for (const auto& kind : definitions) {
      if (kind && item->definition == kind) return kind.Get();
    }
  }
  return nullptr;
}

engine::Routine ProductSeller::InteractionCR(engine::Ref<engine::SceneNode> interactor) {
  // Tells after each wait whether this component still exists; members may not be touched before
  // that check.
  const engine::Ref<ProductSeller> self(this);
  while (interactor) {
    const engine::Ref<ProductContainerBase> other = interactor->GetComponent<ProductContainerBase>();
    if (other && container && !ProductAllocatorTarn::PausedByWalking(stopToInteract)) {
      if (const engine::Ref<ProductDefinitionBase> kind = TopmostKindIn(*other)) {
        StartProgress(container->GetNode(), demandDuration);
        co_await engine::Wait::Seconds(demandDuration);
        if (!self) co_return;
        // Everything is tested again because the wait gives the stack, the pile and the visitor
        // time to change. The kind chosen before the wait is the one sold, even if another now
        // lies on top.
        if (other && kind && container && interactor && other->HasProduct(kind.Get())) {
          if (ProductItem* item = other->UseProduct(kind.Get(), &container->GetNode())) {
            container->Pull(*item, interactor.Get());
            AudioManager::PlayAudioClip(kSaleClip, false);
            const int price = SalePrice(kind->GetName());
            CurrentGame::SetMoney(CurrentGame::money() + price);
            FloatingAmounts::Gain(GetNode(), price);
            if (const GamePlayer* player = Lazy::gamePlayer.Get())
              BuildMoney::Animate(GetNode().GetPosition(), player->GetNode().GetPosition());
          }
        }
      }
    }
    // Sits outside the conditions so that a pass without a sale also suspends instead of spinning.
    co_await engine::Wait::Seconds(interactDuration);
    if (!self) co_return;
    // Clearing after the wait leaves the sold product on the pile for interactDuration.
    if (container) container->DestroyAllProducts();
  }
}

void ProductSeller::Register(engine::TypeRegistry& types) {
  types.ComponentClass<ProductSeller>("ProductSeller")
      .Base<ProductAllocater>()
      .Field("stopToInteract", &ProductSeller::stopToInteract);
}

}  // namespace isles
