/*
 * Lays out a container's products in columns by walking them in list order and tweening each one
 * to its computed place. Every live product is moved on each Reorder, whether or not its place has
 * changed, so the layout follows from the list alone.
 */
#include "framework/core/CarryBackProductSequencer.h"

#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/core/ProductContainerBase.h"
#include "framework/core/ProductItem.h"
#include "framework/core/StackLayout.h"

namespace isles {

namespace {
constexpr float kMoveDuration = 0.2f;
}

void CarryBackProductSequencer::Reorder() {
  ProductContainerBase* owner = container();
  if (owner == nullptr) return;
  if (stackHeight <= 0) {
    engine::Log::Warning("stacking", "'" + GetNode().GetName() + "': stackHeight must be positive");
    return;
  }
  // The first live product sets the column spacing for all of them; products of mixed depth still
  // stand at that one distance.
  float depth = 0.0f;
  for (const engine::Ref<ProductItem>& product : owner->products) {
    if (!product) continue;
    const engine::Bounds& b = product->bounds();
    depth = b.Max().z - b.Min().z;
    break;
  }
  stack_layout::BackColumnWalk walk(stackHeight, depth);
  for (const engine::Ref<ProductItem>& product : owner->products) {
    // An empty reference takes no place, so the products after it close the gap.
    if (!product) continue;
    const engine::Bounds& b = product->bounds();
    const engine::Vec3 q = walk.Next(b.Max().y - b.Min().y);
    engine::SceneNode& node = product->GetNode();
    // Stops a move left from an earlier Reorder, which would otherwise compete with the new one
    // for the node's position.
    engine::Tweens::Kill(node);
    engine::Tweens::MoveLocal(node, offset + q, kMoveDuration).SetEase(engine::Ease::OutSine);
  }
}

void CarryBackProductSequencer::Register(engine::TypeRegistry& types) {
  types.ComponentClass<CarryBackProductSequencer>("CarryBackProductSequencer")
      .Base<ProductContainerSequencerBase>()
      .Field("capacity", &CarryBackProductSequencer::capacity)
      .Field("offset", &CarryBackProductSequencer::offset)
      .Field("stackHeight", &CarryBackProductSequencer::stackHeight);
}

}  // namespace isles
