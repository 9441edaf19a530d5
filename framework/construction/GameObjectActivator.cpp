/*
 * Applies one active state to a list of nodes. Prepare and Activate share SetAll, so the animate
 * argument makes no difference, and references that resolve to no node are skipped.
 */
#include "framework/construction/GameObjectActivator.h"

#include "engine/reflect/TypeRegistry.h"

namespace isles {

void GameObjectActivator::Activate(bool _state, bool) { SetAll(_state); }

void GameObjectActivator::Prepare(bool _state) { SetAll(_state); }

void GameObjectActivator::SetAll(bool state) {
  for (auto& object : objects) {
    if (engine::SceneNode* node = object.Get()) node->SetActive(state);
  }
}

void GameObjectActivator::Register(engine::TypeRegistry& types) {
  types.ComponentClass<GameObjectActivator>("GameObjectActivator")
      .Base<ActivatorBase>()
      .Field("objects", &GameObjectActivator::objects);
}

}  // namespace isles
