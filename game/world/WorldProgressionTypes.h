#pragma once
// The reflection registration of the world's progression: the island unlock controllers and the treasure
// chest. Run once per registry (TypeRegistry::Global().Use(&isles::RegisterWorldProgressionTypes)); it
// brings in the resource and mask classes the islands refer to.
namespace engine {
class TypeRegistry;
}

namespace isles {

void RegisterWorldProgressionTypes(engine::TypeRegistry& types);

}  // namespace isles
