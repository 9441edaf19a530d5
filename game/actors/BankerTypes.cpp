/*
 * Registers the banker classes with the reflection registry, after naming the registrations that
 * supply their base class and the types of their fields.
 */
#include "game/actors/BankerTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "framework/actors/ActorQueueTypes.h"
#include "framework/actors/ActorTypes.h"
#include "game/actors/Banker.h"
#include "game/actors/BankerAI.h"
#include "game/actors/BankerManager.h"
#include "game/actors/GameWorkerTypes.h"
#include "game/actors/RescuableBanker.h"

namespace isles {

void RegisterBankerTypes(engine::TypeRegistry& types) {
  types.Use(&RegisterActorTypes);       // ActorBase, BankerAI's base
  types.Use(&RegisterActorQueueTypes);  // BankerManager.idleQueue
  types.Use(&RegisterGameWorkerTypes);  // WorkerType, which RescuableBanker's field names

  // The banker classes come last because their descriptions refer to ActorBase, the idle queue and
  // WorkerType from above.
  Banker::Register(types);
  BankerAI::Register(types);
  BankerManager::Register(types);
  RescuableBanker::Register(types);
}

}  // namespace isles
