#pragma once
// ProductProgressCanvas: draws the rings of ProductProgressCanvasBase. A new ring is a copy of
// progressImage, 10% larger for each ring already shown, so the rings of several interactors nest; it fills
// from 0 to 1 over the wait (linear) and disappears when full or when stopped. A ring asked for again while
// it runs restarts from 0. Rings are owned by the scene, under progressImage's parent.
#include "framework/core/ProductProgressCanvasBase.h"

namespace isles {

class ProductProgressCanvas : public ProductProgressCanvasBase {
 public:
  void SetProductDefiniton(ProductDefinitionBase* definiton) override;
  void StartProgress(engine::SceneNode& container, float duration) override;
  // `anim` has no effect: the ring goes at once.
  void StopProgress(engine::SceneNode& container, bool anim) override;

  static void Register(engine::TypeRegistry& types);

 private:
  void RemoveRing(const engine::Ref<engine::SceneNode>& key);
};

}  // namespace isles
