/*
 * Uses the tagged collider only as the signal: the stack emptied is the one on the node of the
 * player held by Lazy::player, which need not be the node that left. Without a player or a
 * container nothing happens.
 */
#include "framework/core/PlayerProductStackerCleaner.h"

#include "engine/core/SceneNode.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/core/Lazy.h"
#include "framework/core/ProductContainerBase.h"
#include "game/player/Player.h"

namespace isles {

void PlayerProductStackerCleaner::OnTriggerExit(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  Player* player = Lazy::player.Get();
  if (player == nullptr) return;
  if (auto* container = player->GetNode().GetComponent<ProductContainerBase>()) container->DestroyAllProducts();
}

void PlayerProductStackerCleaner::Register(engine::TypeRegistry& types) {
  types.ComponentClass<PlayerProductStackerCleaner>("PlayerProductStackerCleaner");
}

}  // namespace isles
