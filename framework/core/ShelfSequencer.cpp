/*
 * Each Reorder() finds the slots without children, then gives every product still directly under
 * the container's node the nearest of them, in product order. Parentage is the only record of
 * occupancy, so products already on slots are left alone. The pose is tweened to the slot's
 * origin, and the stacker is notified last.
 */
#include "framework/core/ShelfSequencer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/core/ProductContainerBase.h"
#include "framework/core/ProductItem.h"
#include "framework/core/TransformExtensions.h"

namespace isles {

void ShelfSequencer::Reorder() {
  ProductContainerBase* owner = container();
  if (owner == nullptr) return;
  freeSlots_.clear();
  for (const engine::Ref<engine::SceneNode>& slot : nodes) {
    // Any child makes a slot count as taken, not only a product.
    if (slot && slot->GetChildCount() == 0) freeSlots_.push_back(slot.Get());
  }
  for (const engine::Ref<ProductItem>& product : owner->products) {
    if (!product) continue;
    engine::SceneNode& node = product->GetNode();
    if (node.GetParent() != &GetNode()) continue;  // already on a slot
    engine::SceneNode* slot = TransformExtensions::GetClosestObject(freeSlots_, node.GetPosition());
    if (slot == nullptr) {
      // Only pulls that skip the capacity check get here; the product waits under the shelf for a slot.
      engine::Log::Warning("stacking", "shelf '" + GetNode().GetName() + "' has no free slot");
      continue;
    }
    // Removing the slot here keeps a later product in this pass from choosing it too.
    freeSlots_.erase(std::find(freeSlots_.begin(), freeSlots_.end(), slot));
    // Keeping the world pose lets the tweens below start from where the product is seen now.
    node.SetParent(slot, /*keepWorldPose=*/true);
    engine::Tweens::Kill(node);
    engine::Tweens::ScaleTo(node, 1.0f, tweenDuration);
    // Turning takes half the move time: 0.15 s of the default 0.3 s.
    engine::Tweens::RotateLocal(node, engine::Vec3(0.0f), tweenDuration * 0.5f);
    if (jumpHeight > 0.0f) {
      engine::Tweens::JumpLocal(node, engine::Vec3(0.0f), jumpHeight, 1, tweenDuration)
          .SetEase(engine::Ease::InOutQuad);
    } else {
      engine::Tweens::MoveLocal(node, engine::Vec3(0.0f), tweenDuration);
    }
  }
  NotifyStacker();
}

void ShelfSequencer::Register(engine::TypeRegistry& types) {
  types.ComponentClass<ShelfSequencer>("ShelfSequencer")
      .Base<ProductContainerSequencerBase>()
      .Field("nodes", &ShelfSequencer::nodes)
      .Field("jumpHeight", &ShelfSequencer::jumpHeight)
      .Field("tweenDuration", &ShelfSequencer::tweenDuration);
}

}  // namespace isles
