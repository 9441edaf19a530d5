#pragma once
// ActorSupplyJobBase: a spot on a building's transfer node where an actor picks products up. It sits beside
// the node's ProductContainerBase and ProductAllocaterBase; activating it for an actor starts the transfer
// point's timed transfer from the node's container into the actor's (the transfer runs as a routine on the
// actor). A transfer point offers its supply job to the actor managers of its shop.
//
// The Base layer answers the queries from `container` and `allocater` alone; ActorSupplyJob finds them when
// it is created and adds the spot where an actor stands. Ownership: the scene owns everything; the fields are
// Refs onto the job's own node.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneNode;
class TypeRegistry;
}  // namespace engine

namespace isles {

class ProductAllocaterBase;
class ProductContainerBase;
class ProductDefinitionBase;

class ActorSupplyJobBase : public engine::Component {
 public:
  engine::Ref<ProductContainerBase> container;
  engine::Ref<ProductAllocaterBase> allocater;

  // Virtual operations in slot order.
  // Where an actor stands while it uses the job; none in the Base layer.
  virtual engine::SceneNode* WalkTransform() { return nullptr; }
  // With a transfer point: whether its `definitions` name `_product`. Without one: whether the container
  // holds such a product now. Without either: false.
  virtual bool CheckProductDefinition(ProductDefinitionBase* _product);
  // The container holds at least one product; always without a container (a source).
  virtual bool Available();
  // Start / stop the transfer point's transfer with the actor; nothing without a transfer point.
  virtual void Activate(engine::SceneNode& _interactor);
  virtual void Deactivate(engine::SceneNode& _interactor);
  // Lists the job in the world's directory of supply jobs, where carriers look for one.
  void Awake() override;

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
