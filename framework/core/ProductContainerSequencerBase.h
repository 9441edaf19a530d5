#pragma once
// ProductContainerSequencerBase: where the products of the container on the same node sit and how they get
// there, plus the container's capacity. The container calls Reorder() after every change of its stack.
// A capacity of -1 means unlimited; the base has capacity 0, so a container without a real sequencer is
// never Available(). Positions are local to the product's parent, in metres; durations in seconds.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeRegistry;
}

namespace isles {

class ProductContainerBase;

class ProductContainerSequencerBase : public engine::Component {
 public:
  // Virtual operations in slot order. An override of SetCapacity ends with CapacityChanged().
  virtual int GetCapacity() { return 0; }
  virtual void SetCapacity(int value) {}
  virtual void Reorder() {}

  // The container on the same node, looked up on first use; null when the node has none.
  ProductContainerBase* container();

  static void Register(engine::TypeRegistry& types);

 protected:
  // Calls IStacker::SetStackState on this node's stacker, if it has one and the container exists.
  void NotifyStacker();
  // Every SetCapacity ends here: raises the container's StackChanged, since the capacity is part of what a
  // display of the stack shows.
  void CapacityChanged();

  engine::Ref<ProductContainerBase> mContainer;
};

}  // namespace isles
