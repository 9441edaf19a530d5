/*
 * Invokes a scene-wired event with the name of the component's own node, and exposes that event to
 * scene data.
 */
#include "game/world/SceneEventOnStart.h"

#include "engine/core/SceneNode.h"
#include "engine/reflect/TypeRegistry.h"

namespace isles {

void SceneEventOnStart::Start() { onStart.Invoke(GetNode().GetName()); }

void SceneEventOnStart::Register(engine::TypeRegistry& types) {
  types.ComponentClass<SceneEventOnStart>("SceneEventOnStart").Field("onStart", &SceneEventOnStart::onStart);
}

}  // namespace isles
