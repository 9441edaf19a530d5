#pragma once
// The reflection registration of the actor model, jobs, markers, customer spawning and the actor manager.

namespace engine {
class TypeRegistry;
}

namespace isles {

void RegisterActorTypes(engine::TypeRegistry& types);

}  // namespace isles
