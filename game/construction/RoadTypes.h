#pragma once
// The reflection registration of the road sections: their sites, buildings, pay-in points and counter. Run
// once per registry (types.Use(&isles::RegisterRoadTypes)); it brings in the site and building types they
// derive from.
namespace engine {
class TypeRegistry;
}

namespace isles {

void RegisterRoadTypes(engine::TypeRegistry& types);

}  // namespace isles
