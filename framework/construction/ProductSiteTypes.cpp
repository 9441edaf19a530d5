/*
 * Registers the requirement records and then the product pay-in component, after asking the
 * registry for the site types.
 */
#include "framework/construction/ProductSiteTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "framework/construction/ConstructorProductInteractor.h"
#include "framework/construction/RequirementsSaveData.h"
#include "framework/construction/SiteTypes.h"

namespace isles {

void RegisterProductSiteTypes(engine::TypeRegistry& types) {
  types.Use(&RegisterSiteTypes);

  RequirementsSaveData::Register(types);
  ConstructorProductInteractor::Register(types);
}

}  // namespace isles
