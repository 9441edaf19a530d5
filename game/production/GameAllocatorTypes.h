#pragma once
// The reflection registration of the game's transfer points and the market (ProductAllocatorTarn,
// ProductSeller). Run once per registry (TypeRegistry::Global().Use(&isles::RegisterGameAllocatorTypes));
// it brings in the framework core and the HUD classes they work with.
namespace engine {
class TypeRegistry;
}

namespace isles {

void RegisterGameAllocatorTypes(engine::TypeRegistry& types);

}  // namespace isles
