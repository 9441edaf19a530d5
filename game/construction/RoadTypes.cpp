/*
 * Registers the road classes after the framework's building, site and product site types, which
 * hold the bases they derive from. RoadPart comes first and also brings in the material enum.
 * Going through Use lets other registration functions ask for the same framework types without
 * registering them twice.
 */
#include "game/construction/RoadTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "framework/construction/BuildingTypes.h"
#include "framework/construction/ProductSiteTypes.h"
#include "framework/construction/SiteTypes.h"
#include "game/construction/Road.h"
#include "game/construction/RoadConstructor.h"
#include "game/construction/RoadConstructorInteractor.h"
#include "game/construction/RoadPart.h"
#include "game/construction/RoadPartConstructorInteractor.h"

namespace isles {

void RegisterRoadTypes(engine::TypeRegistry& types) {
  types.Use(&RegisterBuildingTypes);
  types.Use(&RegisterSiteTypes);
  types.Use(&RegisterProductSiteTypes);

  RoadPart::Register(types);
  RoadConstructor::Register(types);
  RoadPartConstructorInteractor::Register(types);
  RoadConstructorInteractor::Register(types);
  Road::Register(types);
}

}  // namespace isles
