/*
 * Puts the money pile components into the reflection registry, together with the registrations
 * they rest on.
 */
#include "game/money/GameMoneyTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Render.h"
#include "framework/core/FrameworkCoreTypes.h"
#include "game/money/MoneyPayoutAnimation.h"
#include "game/money/MoneyPileFeeder.h"
#include "game/money/MoneyStackerGeneric.h"
#include "game/money/MoneyStackerPerformance.h"
#include "game/ui/GameUiTypes.h"

namespace isles {

void RegisterGameMoneyTypes(engine::TypeRegistry& types) {
  // These go before the piles, so the engine and HUD types are registered by the time the pile
  // fields refer to them.
  types.Use(&engine::RegisterRenderTypes);
  types.Use(&RegisterFrameworkCoreTypes);
  types.Use(&RegisterGameUiTypes);  // MainHud and BuildMoney

  MoneyStackerPerformance::Register(types);
  MoneyStackerGeneric::Register(types);
  MoneyPayoutAnimation::Register(types);
  MoneyPileFeeder::Register(types);
}

}  // namespace isles
