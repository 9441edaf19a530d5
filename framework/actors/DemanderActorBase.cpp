/*
 * Registers the two taker markers; they have no fields, since carrying the component is itself the
 * information.
 */
#include "framework/actors/DemanderActorBase.h"

#include "engine/reflect/TypeRegistry.h"

namespace isles {

void DemanderActorBase::Register(engine::TypeRegistry& types) {
  types.ComponentClass<DemanderActorBase>("DemanderActorBase");
}

void DemanderActor::Register(engine::TypeRegistry& types) {
  types.ComponentClass<DemanderActor>("DemanderActor").Base<DemanderActorBase>();
}

}  // namespace isles
