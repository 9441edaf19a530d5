/*
 * Registers the island mask controller, the chest and the goal guide for reflection. The engine
 * and resource registrations come first, so the classes these three build on are already known.
 */
#include "game/world/WorldProgressionTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/setup/EngineTypes.h"
#include "game/player/ResourceTypes.h"
#include "game/world/Chest.h"
#include "game/world/GoalGuide.h"
#include "game/world/IslandMaskController.h"

namespace isles {

void RegisterWorldProgressionTypes(engine::TypeRegistry& types) {
  types.Use(&engine::RegisterEngineTypes);  // colliders
  types.Use(&RegisterResourceTypes);        // MainResource, MaskController

  IslandMaskController::Register(types);
  Chest::Register(types);
  GoalGuide::Register(types);
}

}  // namespace isles
