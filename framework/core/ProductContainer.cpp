/*
 * Empties the stack at once as far as the count goes, while the product nodes live on until their
 * shrink ends. The list is cleared before the sequencer reorders, so the layout no longer includes
 * the shrinking products.
 */
#include "framework/core/ProductContainer.h"

#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/core/ProductItem.h"

namespace isles {

void ProductContainer::DestroyAllProducts() {
  ShrinkAwayAll();
  ReorderSequencer();
}

void ProductContainer::ShrinkAwayAll() {
  for (auto& entry : products) {
    ProductItem* item = entry.Get();
    if (item == nullptr) continue;
    engine::SceneNode& node = item->GetNode();
    // The callback holds a Ref, not a pointer, because the node may be destroyed elsewhere during
    // the 0.3 s.
    engine::Tweens::ScaleTo(node, 0.0f, kShrinkSeconds).OnComplete([ref = engine::Ref<engine::SceneNode>(node)] {
      if (engine::SceneNode* n = ref.Get(); n != nullptr && n->GetWorld() != nullptr) n->GetWorld()->Destroy(*n);
    });
  }
  products.clear();
}

void ProductContainer::Register(engine::TypeRegistry& types) {
  types.ComponentClass<ProductContainer>("ProductContainer").Base<ProductContainerBase>();
}

}  // namespace isles
