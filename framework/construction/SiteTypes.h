#pragma once
// The reflection registration of the framework's build sites, their dependencies and displays, and the
// money pay-in point. Run once per registry (types.Use(&isles::RegisterSiteTypes)); it brings in the
// building, core and engine types their fields refer to.
namespace engine {
class TypeRegistry;
}

namespace isles {

void RegisterSiteTypes(engine::TypeRegistry& types);

}  // namespace isles
