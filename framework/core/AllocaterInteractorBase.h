#pragma once
// AllocaterInteractorBase: the trigger volume of a transfer point that notices the player. It sits on the
// point's node or a child (with a trigger collider and, somewhere, a body for contacts) and starts the
// point's transfer for the node tagged "Player" while it stays inside. Actors do not come through here; their
// jobs start and stop their transfers.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeRegistry;
}

namespace isles {

class ProductAllocaterBase;

class AllocaterInteractorBase : public engine::Component {
 public:
  // On this node or an ancestor, found at creation.
  engine::Ref<ProductAllocaterBase> allocater;

  // Virtual operations in slot order: the creation hook, the trigger-enter and trigger-exit handlers.
  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  static void Register(engine::TypeRegistry& types);
};

class AllocaterInteractor : public AllocaterInteractorBase {
 public:
  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
