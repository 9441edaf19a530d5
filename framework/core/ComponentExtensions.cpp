/*
 * Passes both calls on to the engine's registry-based copying; the typed templates of the class
 * come through here too and cast the result.
 */
#include "framework/core/ComponentExtensions.h"

#include "engine/reflect/ComponentCopy.h"

namespace isles {

engine::Component* ComponentExtensions::GetCopyOf(engine::Component& target, const engine::Component& source) {
  return engine::GetCopyOf(target, source);
}

engine::Component* ComponentExtensions::AddComponent(engine::SceneNode& node, const engine::Component& toAdd) {
  return engine::AddComponentCopy(node, toAdd);
}

}  // namespace isles
