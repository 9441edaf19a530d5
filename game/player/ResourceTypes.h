#pragma once
// The reflection registration of the resource nodes (InteractableBase, MainResource, MaskController) and the
// Segway pick-up and its popup. Run once per registry (TypeRegistry::Global().Use(&isles::RegisterResourceTypes));
// it brings in the engine and framework classes their fields refer to.
namespace engine {
class TypeRegistry;
}

namespace isles {

void RegisterResourceTypes(engine::TypeRegistry& types);

}  // namespace isles
