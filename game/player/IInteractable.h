#pragma once
// IInteractable: something an Interactor can act on with a value. A framework building block; nothing in the
// game implements it yet.

namespace isles {

class IInteractable {
 public:
  virtual ~IInteractable() = default;
  // True when the interaction took place.
  virtual bool Interact(int value) = 0;
};

}  // namespace isles
