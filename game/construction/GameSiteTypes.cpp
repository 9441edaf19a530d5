#include "game/construction/GameSiteTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "framework/construction/SiteTypes.h"
#include "game/construction/ConstructorWithParticle.h"
#include "game/construction/PaySiteTypes.h"
#include "game/money/MoneyInteractorAlternativeAnimated.h"

namespace isles {

void RegisterGameSiteTypes(engine::TypeRegistry& types) {
  types.Use(&RegisterSiteTypes);
  types.Use(&RegisterPaySiteTypes);  // the ticket pay-in point the site's icon refers to

  ConstructorWithParticle::Register(types);
  MoneyInteractorAlternativeAnimated::Register(types);
}

}  // namespace isles
