/*
 * Switches a list of collision volumes on or off together; preparing and activating end in the
 * same loop, so the last state given holds.
 */
#include "framework/construction/ColliderActivator.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"

namespace isles {

// The animate flag is ignored: volumes switch at once.
void ColliderActivator::Activate(bool _state, bool) { SetAll(_state); }

void ColliderActivator::Prepare(bool _state) { SetAll(_state); }

void ColliderActivator::SetAll(bool state) {
  for (auto& collider : colliders) {
    if (engine::Collider* c = collider.Get()) c->SetEnabled(state);
  }
}

void ColliderActivator::Register(engine::TypeRegistry& types) {
  types.ComponentClass<ColliderActivator>("ColliderActivator")
      .Base<ActivatorBase>()
      .Field("colliders", &ColliderActivator::colliders);
}

}  // namespace isles
