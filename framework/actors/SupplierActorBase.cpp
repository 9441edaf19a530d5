/*
 * Registers the two giver markers, base first, with no fields because their presence alone carries
 * the meaning.
 */
#include "framework/actors/SupplierActorBase.h"

#include "engine/reflect/TypeRegistry.h"

namespace isles {

void SupplierActorBase::Register(engine::TypeRegistry& types) {
  types.ComponentClass<SupplierActorBase>("SupplierActorBase");
}

void SupplierActor::Register(engine::TypeRegistry& types) {
  types.ComponentClass<SupplierActor>("SupplierActor").Base<SupplierActorBase>();
}

}  // namespace isles
