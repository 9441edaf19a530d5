/*
 * Starts an actor's walks and shows whether it carries anything.
 */
#include "framework/actors/Actor.h"

#include <utility>

#include "engine/anim/AnimationController.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/core/ProductContainerBase.h"

namespace isles {

engine::Routine Actor::WalkCR(engine::Vec3 _target, std::string _walkTrigger, std::string _idleTrigger) {
  // Only the first point is flattened: (2, 5, 3) gives (2, 0, 3), and the target goes along
  // unchanged.
  const engine::Vec3 ground(_target.x, 0.0f, _target.z);
  return WalkTo(ground, _target, std::move(_walkTrigger), std::move(_idleTrigger));
}

void Actor::SetStackState(ProductContainerBase& _container) {
  if (!animator) return;
  // All or nothing: one product weighs the layer as fully as ten.
  animator->SetLayerWeight(kCarryLayer, _container.productCount() > 0 ? 1.0f : 0.0f);
}

void Actor::Register(engine::TypeRegistry& types) { types.ComponentClass<Actor>("Actor").Base<ActorBase>(); }

}  // namespace isles
