/*
 * Registers the shop and the node-destroying activator, after the framework's building types that
 * supply their base classes.
 */
#include "game/construction/GameBuildingTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "framework/construction/BuildingTypes.h"
#include "game/construction/GameObjectDestroyer.h"
#include "game/construction/GameShop.h"

namespace isles {

void RegisterGameBuildingTypes(engine::TypeRegistry& types) {
  types.Use(&RegisterBuildingTypes);

  GameShop::Register(types);
  GameObjectDestroyer::Register(types);
}

}  // namespace isles
