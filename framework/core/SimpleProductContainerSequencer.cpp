/*
 * Reorder() walks the container's products in order and tweens each to a place computed from its
 * index alone. Nothing is remembered between calls, so removing a product makes those after it
 * close up on the next call.
 */
#include "framework/core/SimpleProductContainerSequencer.h"

#include "engine/core/SceneNode.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/core/ProductContainerBase.h"
#include "framework/core/ProductItem.h"

namespace isles {

void SimpleProductContainerSequencer::Reorder() {
  ProductContainerBase* owner = container();
  if (owner == nullptr) return;
  int index = 0;
  for (const engine::Ref<ProductItem>& product : owner->products) {
    if (!product) continue;
    engine::SceneNode& node = product->GetNode();
    // Ends tweens from an earlier Reorder() so they do not compete with the new ones.
    engine::Tweens::Kill(node);
    engine::Tweens::ScaleTo(node, 1.0f, tweenDuration);
    // With offset 0 and arrangeOffset (0, 0.5, 0), the third product has index 2 and goes to y =
    // 1.
    engine::Tweens::MoveLocal(node, offset + static_cast<float>(index) * arrangeOffset, tweenDuration);
    // Null entries skip this step, so they leave no gap in the line.
    ++index;
  }
  NotifyStacker();
}

void SimpleProductContainerSequencer::Register(engine::TypeRegistry& types) {
  types.ComponentClass<SimpleProductContainerSequencer>("SimpleProductContainerSequencer")
      .Base<ProductContainerSequencerBase>()
      .Field("capactiy", &SimpleProductContainerSequencer::capactiy)
      .Field("offset", &SimpleProductContainerSequencer::offset)
      .Field("arrangeOffset", &SimpleProductContainerSequencer::arrangeOffset)
      .Field("tweenDuration", &SimpleProductContainerSequencer::tweenDuration);
}

}  // namespace isles
