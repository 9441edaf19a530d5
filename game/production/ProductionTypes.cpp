/*
 * Gathers the registration of the production classes in one function: what they depend on is
 * requested first, then each class adds itself through its own static Register. A production class
 * added later needs its own line here, or this function leaves it out.
 */
#include "game/production/ProductionTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/setup/EngineTypes.h"
#include "framework/core/FrameworkCoreTypes.h"
#include "game/production/ProductConverter.h"
#include "game/production/ResourceBuildings.h"
#include "game/production/SawmillAnimation.h"
#include "game/production/SupplyDemander.h"
#include "game/production/WorkerLevels.h"

namespace isles {

void RegisterProductionTypes(engine::TypeRegistry& types) {
  // Use receives the function itself instead of a direct call, which leaves running it to the
  // registry.
  types.Use(&engine::RegisterEngineTypes);  // navigation agents
  types.Use(&RegisterFrameworkCoreTypes);   // containers, sequencers, product definitions

  ProductConverter::Register(types);
  SawmillAnimation::Register(types);
  SupplyDemander::Register(types);
  ResourceBuildingBrickFactory::Register(types);
  ResourceBuildingPlankFactory::Register(types);
  ResourceBuildingStoneMiner::Register(types);
  ResourceBuildingWarehouse::Register(types);
  ResourceBuildingWoodcutter::Register(types);
  WorkerLevelBase::Register(types);
  BrickFactoryWorker::Register(types);
  PlankFactoryWorker::Register(types);
  WarehouseWorker::Register(types);
  StoneMiner::Register(types);
  Woodcutter::Register(types);
}

}  // namespace isles
