/*
 * Empties the stack on the very node that left the trigger; a "Player"-tagged node that carries no
 * container itself is ignored, even if one hangs elsewhere in its hierarchy.
 */
#include "framework/core/PlayerProductContainerCleaner.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/core/ProductContainerBase.h"

namespace isles {

void PlayerProductContainerCleaner::OnTriggerExit(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  if (auto* container = other.GetNode().GetComponent<ProductContainerBase>()) container->DestroyAllProducts();
}

void PlayerProductContainerCleaner::Register(engine::TypeRegistry& types) {
  types.ComponentClass<PlayerProductContainerCleaner>("PlayerProductContainerCleaner");
}

}  // namespace isles
