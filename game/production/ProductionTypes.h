#pragma once
// The reflection registration of the production classes: the converter, its sawmill animation, the demand
// keeper, and the resource buildings and workers with their level operations (reachable by name). Run once
// per registry (TypeRegistry::Global().Use(&isles::RegisterProductionTypes)); it brings in the framework
// classes their fields refer to.
namespace engine {
class TypeRegistry;
}

namespace isles {

void RegisterProductionTypes(engine::TypeRegistry& types);

}  // namespace isles
