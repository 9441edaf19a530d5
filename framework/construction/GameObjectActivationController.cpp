/*
 * Switches two lists of nodes to opposite active states, with Prepare and Activate both going
 * through Show.
 */
#include "framework/construction/GameObjectActivationController.h"

#include "engine/reflect/TypeRegistry.h"

namespace isles {

void GameObjectActivationController::Activate(bool, bool) { Show(true); }

void GameObjectActivationController::Prepare(bool) { Show(false); }

void GameObjectActivationController::Show(bool built) {
  // References that resolve to no node are skipped. The second loop runs last, so a node listed in
  // both sets ends up with its value: with built true it is inactive.
  for (auto& object : activateObjects) {
    if (engine::SceneNode* node = object.Get()) node->SetActive(built);
  }
  for (auto& object : deactivateObjects) {
    if (engine::SceneNode* node = object.Get()) node->SetActive(!built);
  }
}

void GameObjectActivationController::Register(engine::TypeRegistry& types) {
  types.ComponentClass<GameObjectActivationController>("GameObjectActivationController")
      .Base<ActivatorBase>()
      .Field("activateObjects", &GameObjectActivationController::activateObjects)
      .Field("deactivateObjects", &GameObjectActivationController::deactivateObjects);
}

}  // namespace isles
