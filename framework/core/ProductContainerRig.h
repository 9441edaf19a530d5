#pragma once
// ProductContainerRig: the player's container. Pulled products hang under `productParent` (the carried-stack
// anchor of the skin being worn) rather than under the container's node, and emptying the stack is saved.
// DestroyAllProductsImmediate() with Load() rebuilds the stack on a new skin.
#include "engine/core/Ref.h"
#include "framework/core/ProductContainer.h"

namespace isles {

class ProductContainerRig : public ProductContainer {
 public:
  engine::Ref<engine::SceneNode> productParent;  // the container's own node while unset
  bool dataLoaded = false;

  void Pull(ProductItem& product, engine::SceneNode* interactor) override;
  void Load() override;
  void DestroyAllProducts() override;
  // Every product's tweens stopped and its node destroyed now; no reorder, save or label update (StackChanged
  // is still raised).
  void DestroyAllProductsImmediate();

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
