/*
 * Registers the scene-placed transfer point under its base, adding no fields of its own.
 */
#include "framework/core/ProductAllocater.h"

#include "engine/reflect/TypeRegistry.h"

namespace isles {

void ProductAllocater::Register(engine::TypeRegistry& types) {
  types.ComponentClass<ProductAllocater>("ProductAllocater").Base<ProductAllocaterBase>();
}

}  // namespace isles
