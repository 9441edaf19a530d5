/*
 * Passes the player's entering and leaving of a trigger on to the transfer point found at Awake,
 * as Activate and Deactivate with the player's node. Other colliders are ignored.
 */
#include "framework/core/AllocaterInteractorBase.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/core/ProductAllocaterBase.h"

namespace isles {

void AllocaterInteractorBase::Awake() { allocater = GetNode().GetComponentInParent<ProductAllocaterBase>(true); }

void AllocaterInteractorBase::OnTriggerEnter(engine::Collider& other) {
  // `allocater` stays empty when no ancestor has one; the trigger then does nothing.
  if (other.CompareTag("Player") && allocater) allocater->Activate(other.GetNode());
}

void AllocaterInteractorBase::OnTriggerExit(engine::Collider& other) {
  if (other.CompareTag("Player") && allocater) allocater->Deactivate(other.GetNode());
}

void AllocaterInteractorBase::Register(engine::TypeRegistry& types) {
  types.ComponentClass<AllocaterInteractorBase>("AllocaterInteractorBase");
}

void AllocaterInteractor::Register(engine::TypeRegistry& types) {
  // Adds no fields of its own, just the link to its base.
  types.ComponentClass<AllocaterInteractor>("AllocaterInteractor").Base<AllocaterInteractorBase>();
}

}  // namespace isles
