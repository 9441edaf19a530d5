/*
 * Registers the road sign and the ticket pay-in point, after pulling in the framework's site and
 * product site types and the game's interface types.
 */
#include "game/construction/PaySiteTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "framework/construction/ProductSiteTypes.h"
#include "framework/construction/SiteTypes.h"
#include "game/construction/ConstructorRewardInteractor.h"
#include "game/money/RoadMoneyInteractor.h"
#include "game/ui/GameUiTypes.h"

namespace isles {

void RegisterPaySiteTypes(engine::TypeRegistry& types) {
  types.Use(&RegisterSiteTypes);
  types.Use(&RegisterProductSiteTypes);
  types.Use(&RegisterGameUiTypes);

  RoadMoneyInteractor::Register(types);
  ConstructorRewardInteractor::Register(types);
}

}  // namespace isles
