#pragma once
// ProductProgressCanvasBase: the world-space progress label of a transfer point — the kind's icon and one
// fill ring per waiting move, keyed by a node: supply moves by the interactor's container node (each
// interactor has its own ring), demand moves by the point's own container node or the point's node (all
// interactors share one). The base shows nothing; ProductProgressCanvas draws the rings.
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class ImageElement;
class SceneNode;
class TypeRegistry;
}  // namespace engine

namespace isles {

class ProductDefinitionBase;

class ProductProgressCanvasBase : public engine::Component {
 public:
  struct Ring {
    engine::Ref<engine::ImageElement> image;
    engine::TweenHandle fill;
  };

  engine::Ref<engine::ImageElement> productImage;
  // The template of a ring; each ring is a copy of it under the same parent.
  engine::Ref<engine::ImageElement> progressImage;
  std::unordered_map<engine::Ref<engine::SceneNode>, Ring> containersDict;

  // Virtual operations in slot order; the base does nothing in any of them.
  virtual void SetProductDefiniton(ProductDefinitionBase* definiton) {}
  virtual void StartProgress(engine::SceneNode& container, float duration) {}
  virtual void StopProgress(engine::SceneNode& container, bool anim) {}

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
