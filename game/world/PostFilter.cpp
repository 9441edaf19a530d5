/*
 * Finds the material a camera's finished image is drawn through; the static lookup defers to the
 * component's own check, so a missing, disabled or empty filter gives null alike.
 */
#include "game/world/PostFilter.h"

#include "engine/core/SceneNode.h"
#include "engine/reflect/TypeRegistry.h"

namespace isles {

const engine::Material* PostFilter::FilterMaterial() const { return IsActiveAndEnabled() ? filter.Get() : nullptr; }

const engine::Material* PostFilter::For(const engine::SceneNode& cameraNode) {
  const PostFilter* post = cameraNode.GetComponent<PostFilter>();
  return post != nullptr ? post->FilterMaterial() : nullptr;
}

void PostFilter::Register(engine::TypeRegistry& types) {
  types.ComponentClass<PostFilter>("PostFilter").Field("filter", &PostFilter::filter);
}

}  // namespace isles
