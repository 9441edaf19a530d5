#pragma once
// GamePlayer: the game's player character. So far only its carried stack, the container on its own node,
// fetched on first use; chopping, the Segway ride, skins and levels join this class.
#include "engine/core/Ref.h"
#include "game/player/Player.h"

namespace isles {

class ProductContainer;

class GamePlayer : public Player {
 public:
  // Null when the node has no ProductContainer.
  ProductContainer* container();

 private:
  engine::Ref<ProductContainer> mContainer;
};

}  // namespace isles
