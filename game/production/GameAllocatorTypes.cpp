/*
 * Enters the transfer point, seller and price sign classes in a type registry, after the framework
 * and money groups they work with.
 */
#include "game/production/GameAllocatorTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "framework/core/FrameworkCoreTypes.h"
#include "game/money/GameMoneyTypes.h"
#include "game/production/ProductAllocatorTarn.h"
#include "game/production/ProductSeller.h"
#include "game/production/SellPriceSign.h"

namespace isles {

void RegisterGameAllocatorTypes(engine::TypeRegistry& types) {
  types.Use(&RegisterFrameworkCoreTypes);
  types.Use(&RegisterGameMoneyTypes);  // the market's flying note

  // Classes are listed by hand; one left out is not registered by this function.
  ProductAllocatorTarn::Register(types);
  ProductSeller::Register(types);
  SellPriceSign::Register(types);
}

}  // namespace isles
