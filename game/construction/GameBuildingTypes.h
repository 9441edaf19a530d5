#pragma once
// The reflection registration of the game's buildings and activators (with the framework's ones they
// derive from). Run once per registry (types.Use(&isles::RegisterGameBuildingTypes)).
namespace engine {
class TypeRegistry;
}

namespace isles {

void RegisterGameBuildingTypes(engine::TypeRegistry& types);

}  // namespace isles
