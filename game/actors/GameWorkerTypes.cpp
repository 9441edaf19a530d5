#include "game/actors/GameWorkerTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/setup/EngineTypes.h"
#include "framework/core/FrameworkCoreTypes.h"
#include "game/actors/Rescuable.h"
#include "game/actors/WorkerAI.h"
#include "game/actors/WorkerManager.h"

namespace isles {

void RegisterGameWorkerTypes(engine::TypeRegistry& types) {
  types.Use(&engine::RegisterEngineTypes);  // navigation agents, animation controllers, colliders
  types.Use(&RegisterFrameworkCoreTypes);   // containers and product definitions

  WorkerManager::Register(types);  // with WorkerType, which Rescuable's field needs
  WorkerAI::Register(types);
  Rescuable::Register(types);
}

}  // namespace isles
