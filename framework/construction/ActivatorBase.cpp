/*
 * Registers the abstract activator type, without any fields of its own.
 */
#include "framework/construction/ActivatorBase.h"

#include "engine/reflect/TypeRegistry.h"

namespace isles {

void ActivatorBase::Register(engine::TypeRegistry& types) { types.ComponentClass<ActivatorBase>("ActivatorBase"); }

}  // namespace isles
