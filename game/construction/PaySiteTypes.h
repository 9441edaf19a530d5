#pragma once
// The reflection registration of the game's pay-in points that are not plain money points: the road sign,
// the ticket pay-in point, and (through the framework) the product pay-in point. Run once per registry
// (types.Use(&isles::RegisterPaySiteTypes)).
namespace engine {
class TypeRegistry;
}

namespace isles {

void RegisterPaySiteTypes(engine::TypeRegistry& types);

}  // namespace isles
