#include "game/player/GamePlayer.h"

#include "engine/core/SceneNode.h"
#include "framework/core/ProductContainer.h"

namespace isles {

ProductContainer* GamePlayer::container() {
  if (!mContainer) mContainer = GetNode().GetComponent<ProductContainer>();
  return mContainer.Get();
}

}  // namespace isles
