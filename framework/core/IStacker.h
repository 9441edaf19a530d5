#pragma once
// IStacker: told after a sequencer has re-laid its stack, so the owner can switch its carrying pose.
// Implemented by components on a container's node (the player, actors); a sequencer looks it up on its own
// node at the end of Reorder(). The container passed in is the one just re-laid; it is not owned.

namespace isles {

class ProductContainerBase;

class IStacker {
 public:
  virtual ~IStacker() = default;
  virtual void SetStackState(ProductContainerBase& container) = 0;
};

}  // namespace isles
