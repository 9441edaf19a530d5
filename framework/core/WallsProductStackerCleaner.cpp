/*
 * Runs once at start: finds the Shop above, reads its layout rectangle and fits this node's box
 * collider to it. If the shop or its rectangle is missing, it returns before touching the
 * collider.
 */
#include "framework/core/WallsProductStackerCleaner.h"

#include "engine/core/SceneNode.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "framework/construction/Shop.h"

namespace isles {

void WallsProductStackerCleaner::Start() {
  engine::SceneNode* parent = GetNode().GetParent();
  // The search begins at the parent, so a Shop on this same node is not considered.
  Shop* shop = parent != nullptr ? parent->GetComponentInParent<Shop>(true) : nullptr;
  engine::RectTransform* rect = shop != nullptr ? engine::RectTransform::Of(shop->GetNode()) : nullptr;
  if (rect == nullptr) return;
  auto* box = GetNode().GetComponent<engine::BoxCollider>();
  if (box == nullptr) {
    box = &GetNode().AddComponent<engine::BoxCollider>();
    box->SetTrigger(true);
  }
  const engine::Vec2 size = rect->GetSize();
  box->SetCenter({0.0f, 1.0f, 0.0f});
  // The rectangle's y becomes depth along z: a 4 by 6 layout gives a box of 5 by 2 by 7.
  box->SetSize({size.x + 1.0f, 2.0f, size.y + 1.0f});
}

void WallsProductStackerCleaner::Register(engine::TypeRegistry& types) {
  types.ComponentClass<WallsProductStackerCleaner>("WallsProductStackerCleaner").Base<PlayerProductStackerCleaner>();
}

}  // namespace isles
