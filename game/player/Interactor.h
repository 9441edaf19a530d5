#pragma once
// Interactor: framework base for a component that acts on one interactable object. Init() remembers the
// object's node; `interactable` is the IInteractable component found on that node (null when it has none or
// the node is gone). Activate and SetValue do nothing here; derived classes give them meaning.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneNode;
class TypeRegistry;
}  // namespace engine

namespace isles {

class IInteractable;

class Interactor : public engine::Component {
 public:
  engine::Ref<engine::SceneNode> interactableObject;

  // Virtual operations in slot order.
  virtual IInteractable* interactable() const;
  virtual void Init(engine::SceneNode* interactableObject);
  virtual void Activate(bool state) {}
  virtual void SetValue(int value) {}

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
