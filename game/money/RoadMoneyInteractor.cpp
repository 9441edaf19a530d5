#include "game/money/RoadMoneyInteractor.h"

#include <vector>

#include "engine/core/SceneNode.h"
#include "framework/core/Lazy.h"
#include "game/construction/GameShop.h"

namespace isles {

void RoadMoneyInteractor::RefreshAll() {
  GameShop* shop = Lazy::gameShop.Get();
  if (shop == nullptr) return;
  std::vector<RoadMoneyInteractor*> signs;
  shop->GetNode().GetComponentsInChildren(signs, true);
  // A refresh may create or destroy nodes; hold Refs so that a sign gone meanwhile is skipped.
  std::vector<engine::Ref<RoadMoneyInteractor>> refs(signs.begin(), signs.end());
  for (auto& sign : refs) {
    if (RoadMoneyInteractor* s = sign.Get()) s->Refresh();
  }
}

}  // namespace isles
