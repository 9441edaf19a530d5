/*
 * Gathers the registration functions of the engine, configuration, framework, services and game
 * into one call on a registry. Each part goes through Use instead of being called directly, so a
 * part that was already requested elsewhere is not registered a second time. Content that names
 * any of these classes can be loaded only after the whole list has run.
 */
#include "game/GameTypes.h"

#include "config/ConfigTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/setup/EngineTypes.h"
#include "framework/actors/ActorQueueTypes.h"
#include "framework/actors/ActorTypes.h"
#include "framework/core/FrameworkCoreTypes.h"
#include "framework/upgrades/UpgradeTypes.h"
#include "game/actors/BankerTypes.h"
#include "game/actors/GameWorkerTypes.h"
#include "game/construction/GameBuildingTypes.h"
#include "game/construction/GameSiteTypes.h"
#include "game/construction/PaySiteTypes.h"
#include "game/construction/RoadTypes.h"
#include "game/money/GameMoneyTypes.h"
#include "game/player/PlayerTypes.h"
#include "game/player/ResourceTypes.h"
#include "game/production/GameAllocatorTypes.h"
#include "game/production/ProductionTypes.h"
#include "game/ui/GameUiTypes.h"
#include "game/ui/UpgradePopupTarnTypes.h"
#include "game/world/CameraAndWallTypes.h"
#include "game/world/VisualBehaviourTypes.h"
#include "game/world/WorldProgressionTypes.h"
#include "services/AdTypes.h"

namespace isles {

void RegisterGameTypes(engine::TypeRegistry& types) {
  // Use receives the function itself, not the result of a call, and so can decide whether it still
  // has to run.
  types.Use(&engine::RegisterEngineTypes);
  types.Use(&RegisterConfigTypes);
  types.Use(&RegisterFrameworkCoreTypes);
  types.Use(&RegisterGameUiTypes);
  types.Use(&RegisterCameraAndWallTypes);
  types.Use(&RegisterVisualBehaviourTypes);
  // Each further part of the game adds its registration function here.
  types.Use(&RegisterResourceTypes);
  types.Use(&RegisterPlayerTypes);
  types.Use(&RegisterProductionTypes);
  types.Use(&RegisterGameMoneyTypes);
  types.Use(&RegisterGameAllocatorTypes);
  types.Use(&RegisterAdTypes);
  types.Use(&RegisterWorldProgressionTypes);
  types.Use(&RegisterGameBuildingTypes);
  types.Use(&RegisterGameSiteTypes);
  // Upgrades look up their targets by class and method name when a level is applied, not here, so
  // target classes such as Banker may register further down the list.
  types.Use(&RegisterUpgradeTypes);
  types.Use(&RegisterPaySiteTypes);
  types.Use(&RegisterRoadTypes);
  types.Use(&RegisterActorTypes);
  types.Use(&RegisterGameWorkerTypes);
  types.Use(&RegisterActorQueueTypes);
  types.Use(&RegisterBankerTypes);
  types.Use(&RegisterUpgradePopupTarnTypes);
}

}  // namespace isles
