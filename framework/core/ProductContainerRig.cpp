/*
 * Hangs products under a replaceable anchor and offers two ways to empty the stack. To change
 * skins, call DestroyAllProductsImmediate, set productParent, then Load, which pulls the stored
 * products under the new anchor.
 */
#include "framework/core/ProductContainerRig.h"

#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/core/ProductItem.h"

namespace isles {

void ProductContainerRig::Pull(ProductItem& product, engine::SceneNode* interactor) {
  engine::SceneNode* anchor = productParent.Get();
  PullUnder(product, anchor != nullptr ? *anchor : GetNode());
}

void ProductContainerRig::Load() {
  ProductContainer::Load();
  dataLoaded = true;
}

void ProductContainerRig::DestroyAllProducts() {
  ShrinkAwayAll();
  ReorderSequencer();
  Save();
}

// Not saving is what makes the rebuild work: the stored list survives for Load.
void ProductContainerRig::DestroyAllProductsImmediate() {
  engine::World* world = GetWorld();
  // Take the list first: destroying a product raises its Destroyed event, whose listeners may look here.
  std::vector<engine::Ref<ProductItem>> doomed;
  doomed.swap(products);
  for (auto& entry : doomed) {
    ProductItem* item = entry.Get();
    if (item == nullptr || world == nullptr) continue;
    // Tweens are stopped first so that none goes on driving a destroyed node.
    engine::Tweens::Kill(item->GetNode());
    world->DestroyImmediate(item->GetNode());
  }
  // Raised once, after the last product is gone.
  StackChanged.Raise();
}

void ProductContainerRig::Register(engine::TypeRegistry& types) {
  types.ComponentClass<ProductContainerRig>("ProductContainerRig")
      .Base<ProductContainer>()
      .Field("productParent", &ProductContainerRig::productParent);
}

}  // namespace isles
