/*
 * Resolves the remembered node to its interactable component each time it is asked, so nothing but
 * the node reference is stored and a component swapped on that node is picked up.
 */
#include "game/player/Interactor.h"

#include "engine/core/SceneNode.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/player/IInteractable.h"

namespace isles {

IInteractable* Interactor::interactable() const {
  engine::SceneNode* node = interactableObject.Get();
  return node != nullptr ? node->GetComponent<IInteractable>() : nullptr;
}

void Interactor::Init(engine::SceneNode* object) { interactableObject = object; }

void Interactor::Register(engine::TypeRegistry& types) {
  types.ComponentClass<Interactor>("Interactor").Field("interactableObject", &Interactor::interactableObject);
}

}  // namespace isles
