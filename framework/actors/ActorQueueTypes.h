#pragma once
// Registration of the actor queues: ActorQueue and ActorQueuePath.
namespace engine {
class TypeRegistry;
}

namespace isles {

void RegisterActorQueueTypes(engine::TypeRegistry& types);

}  // namespace isles
