/*
 * Registers the abstract condition type, which concrete dependencies such as IconDependency name
 * as their base.
 */
#include "framework/construction/DependencyBase.h"

#include "engine/reflect/TypeRegistry.h"

namespace isles {

void DependencyBase::Register(engine::TypeRegistry& types) {
  types.ComponentClass<DependencyBase>("DependencyBase");
}

}  // namespace isles
