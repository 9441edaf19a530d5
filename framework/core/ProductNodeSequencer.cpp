/*
 * Sends each live product of the container to a grid cell by its place in the list, working out
 * the cells afresh on each call.
 */
#include "framework/core/ProductNodeSequencer.h"

#include "engine/core/SceneNode.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/core/ProductContainerBase.h"
#include "framework/core/ProductItem.h"
#include "framework/core/StackLayout.h"

namespace isles {

namespace {
constexpr float kMoveDuration = 0.3f;
}

void ProductNodeSequencer::Reorder() {
  ProductContainerBase* owner = container();
  if (owner == nullptr) return;
  // With limits of 3 and 3 a layer has 9 cells, so the default capacity of 30 fills three layers
  // and puts 3 products in a fourth.
  stack_layout::GridWalk walk(xStackingLimit, zStackingLimit);
  for (const engine::Ref<ProductItem>& product : owner->products) {
    // Skipped before walk.Next(), so a destroyed product takes no cell: if the second of three is
    // gone, the third moves into the second cell.
    if (!product) continue;
    const engine::Vec3 target = stack_layout::GridPosition(walk.Next(), _defaultOffset, _stackingOffsetX,
                                                           _stackingOffsetY, _stackingOffsetZ);
    engine::SceneNode& node = product->GetNode();
    // An earlier move may still be running towards an old cell; left alive, it would compete with
    // the new one.
    engine::Tweens::Kill(node);
    engine::Tweens::Rotate(node, engine::Vec3(0.0f), kMoveDuration);
    engine::Tweens::MoveLocal(node, target, kMoveDuration);
    product->isStacked = true;
  }
}

void ProductNodeSequencer::Register(engine::TypeRegistry& types) {
  types.ComponentClass<ProductNodeSequencer>("ProductNodeSequencer")
      .Base<ProductContainerSequencerBase>()
      .Field("_defaultOffset", &ProductNodeSequencer::_defaultOffset)
      .Field("_stackingOffsetY", &ProductNodeSequencer::_stackingOffsetY)
      .Field("_stackingOffsetX", &ProductNodeSequencer::_stackingOffsetX)
      .Field("_stackingOffsetZ", &ProductNodeSequencer::_stackingOffsetZ)
      .Field("xStackingLimit", &ProductNodeSequencer::xStackingLimit)
      .Field("zStackingLimit", &ProductNodeSequencer::zStackingLimit)
      .Field("capacity", &ProductNodeSequencer::capacity);
}

}  // namespace isles
