#pragma once
// The reflection registration of the framework core: game state and persistence (GameManager, storables),
// products and containers, the stack layout and the product transfer classes. Run once per registry
// (TypeRegistry::Global().Use(&isles::RegisterFrameworkCoreTypes)) before loading content that names them;
// it brings in the engine classes their fields refer to.
namespace engine {
class TypeRegistry;
}

namespace isles {

void RegisterFrameworkCoreTypes(engine::TypeRegistry& types);

}  // namespace isles
