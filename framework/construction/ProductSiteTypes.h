#pragma once
// The reflection registration of the product build site's pay-in point and its requirement records. Run
// once per registry (types.Use(&isles::RegisterProductSiteTypes)); it brings in the site types it builds on.
namespace engine {
class TypeRegistry;
}

namespace isles {

void RegisterProductSiteTypes(engine::TypeRegistry& types);

}  // namespace isles
