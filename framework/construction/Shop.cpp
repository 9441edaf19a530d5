/*
 * Plays the inherited appear animation with a fixed duration and registers the type under
 * ShopBase.
 */
#include "framework/construction/Shop.h"

#include "engine/reflect/TypeRegistry.h"

namespace isles {

void Shop::Animate() { AnimateAppear(kAppearDuration); }

void Shop::Register(engine::TypeRegistry& types) { types.ComponentClass<Shop>("Shop").Base<ShopBase>(); }

}  // namespace isles
