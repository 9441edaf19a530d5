#pragma once
// PostFilter: a full-screen image filter on a camera's node. After the camera has drawn a frame, the front
// end copies the image to the screen through `filter`, or unchanged when there is none; the game logic only
// holds the setting, and the front end finds it as the engine's ImageFilter (what it reads of the material is
// there). Of the camera being drawn, ask For(camera node) which filter applies.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ImageFilter.h"
#include "engine/render/Material.h"

namespace engine {
class SceneNode;
class TypeRegistry;
}  // namespace engine

namespace isles {

class PostFilter : public engine::Component, public engine::ImageFilter {
 public:
  engine::Ref<engine::Material> filter;  // none: a plain copy

  const engine::Material* FilterMaterial() const override;

  // The material to draw the finished image of the camera on `cameraNode` through; null for a plain copy
  // (no enabled PostFilter there, or one without a filter).
  static const engine::Material* For(const engine::SceneNode& cameraNode);

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
