/*
 * Registers the straight and the path queue with the type registry, the straight one first because
 * the path queue names it as its base.
 */
#include "framework/actors/ActorQueueTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/setup/EngineTypes.h"
#include "framework/actors/ActorQueue.h"
#include "framework/actors/ActorQueuePath.h"

namespace isles {

void RegisterActorQueueTypes(engine::TypeRegistry& types) {
  types.Use(&engine::RegisterEngineTypes);  // the PathCurve beside a path queue

  ActorQueue::Register(types);
  ActorQueuePath::Register(types);
}

}  // namespace isles
