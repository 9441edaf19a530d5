#pragma once
// The reflection registration of the framework's buildings and activators. Run once per registry
// (types.Use(&isles::RegisterBuildingTypes)); it brings in the engine types their fields refer to.
namespace engine {
class TypeRegistry;
}

namespace isles {

void RegisterBuildingTypes(engine::TypeRegistry& types);

}  // namespace isles
