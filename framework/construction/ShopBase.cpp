/*
 * Registers the shop type under BuildingBase, adding no fields of its own.
 */
#include "framework/construction/ShopBase.h"

#include "engine/reflect/TypeRegistry.h"

namespace isles {

void ShopBase::Register(engine::TypeRegistry& types) {
  types.ComponentClass<ShopBase>("ShopBase").Base<BuildingBase>();
}

}  // namespace isles
