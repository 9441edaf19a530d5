/*
 * Links a sequencer to the container on its own node and passes two kinds of change along: stack
 * state goes to the node's IStacker, a new capacity goes out as the container's StackChanged
 * event. Without a container, both do nothing.
 */
#include "framework/core/ProductContainerSequencerBase.h"

#include "engine/core/SceneNode.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/core/IStacker.h"
#include "framework/core/ProductContainerBase.h"

namespace isles {

ProductContainerBase* ProductContainerSequencerBase::container() {
  // A miss is not remembered: while the node has no container, each call searches again.
  if (!mContainer) mContainer = GetNode().GetComponent<ProductContainerBase>();
  return mContainer.Get();
}

void ProductContainerSequencerBase::NotifyStacker() {
  IStacker* stacker = GetNode().GetComponent<IStacker>();
  ProductContainerBase* owner = container();
  if (stacker != nullptr && owner != nullptr) stacker->SetStackState(*owner);
}

void ProductContainerSequencerBase::CapacityChanged() {
  if (ProductContainerBase* owner = container()) owner->StackChanged.Raise();
}

void ProductContainerSequencerBase::Register(engine::TypeRegistry& types) {
  types.ComponentClass<ProductContainerSequencerBase>("ProductContainerSequencerBase");
}

}  // namespace isles
