#pragma once
// The reflection registration of the game's build sites and pay-in points. Run once per registry
// (types.Use(&isles::RegisterGameSiteTypes)); it brings in the framework's site types.
namespace engine {
class TypeRegistry;
}

namespace isles {

void RegisterGameSiteTypes(engine::TypeRegistry& types);

}  // namespace isles
