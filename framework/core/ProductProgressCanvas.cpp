/*
 * Shows timed waits as filling rings, with one entry per container node in containersDict.
 * StartProgress finds or copies a ring and restarts its fill; the end of the fill and StopProgress
 * both lead to RemoveRing, which drops the entry, then kills the tween and destroys the ring's
 * node.
 */
#include "framework/core/ProductProgressCanvas.h"

#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "framework/core/ProductDefinitionBase.h"

namespace isles {

void ProductProgressCanvasBase::Register(engine::TypeRegistry& types) {
  types.ComponentClass<ProductProgressCanvasBase>("ProductProgressCanvasBase")
      .Field("productImage", &ProductProgressCanvasBase::productImage)
      .Field("progressImage", &ProductProgressCanvasBase::progressImage);
}

void ProductProgressCanvas::SetProductDefiniton(ProductDefinitionBase* definiton) {
  if (definiton != nullptr && productImage) productImage->sprite = definiton->icon;
}

void ProductProgressCanvas::StartProgress(engine::SceneNode& container, float duration) {
  const engine::Ref<engine::SceneNode> key(container);
  auto found = containersDict.find(key);
  if (found != containersDict.end() && !found->second.image) {
    containersDict.erase(found);  // its ring went with its parent; make a new one
    found = containersDict.end();
  }
  if (found == containersDict.end()) {
    if (!progressImage) return;
    engine::SceneNode* parent = progressImage->GetNode().GetParent();
    engine::ImageElement& ring = engine::Instantiate(*progressImage, parent);
    // Switched on explicitly, so the template itself can stay inactive in the scene.
    ring.GetNode().SetActive(true);
    // The new ring is not in the dictionary yet, so the first gets factor 1.0, a second beside it
    // 1.1 and a third 1.2.
    const float factor = 1.0f + 0.1f * static_cast<float>(containersDict.size());
    engine::RectTransform& rect = ring.GetRectTransform();
    rect.SetSizeDelta(rect.GetSizeDelta() * factor);
    found = containersDict.emplace(key, Ring{&ring, {}}).first;
  }
  Ring& ring = found->second;
  // The old fill has to stop first: otherwise two tweens would write the same fill amount, and the
  // old one's completion would remove the ring in the middle of the new wait.
  ring.fill.Kill();
  ring.image->SetFillAmount(0.0f);
  const engine::Ref<ProductProgressCanvas> self(this);
  ring.fill =
      engine::UiTweens::Fill(*ring.image, 1.0f, duration).SetEase(engine::Ease::Linear).OnComplete([self, key] {
        if (!self) return;
        if (key) {
          self->StopProgress(*key, false);
        } else {
          // With the container gone there is no node to pass to StopProgress, so the captured key
          // is used directly.
          self->RemoveRing(key);
        }
      });
}

void ProductProgressCanvas::StopProgress(engine::SceneNode& container, bool anim) {
  RemoveRing(engine::Ref<engine::SceneNode>(container));
}

void ProductProgressCanvas::RemoveRing(const engine::Ref<engine::SceneNode>& key) {
  auto found = containersDict.find(key);
  if (found == containersDict.end()) return;
  // A copy, because the erase destroys the stored Ring while its tween and image are still needed
  // below.
  Ring ring = found->second;
  containersDict.erase(found);
  ring.fill.Kill();
  if (ring.image) GetWorld()->Destroy(ring.image->GetNode());
}

void ProductProgressCanvas::Register(engine::TypeRegistry& types) {
  types.ComponentClass<ProductProgressCanvas>("ProductProgressCanvas").Base<ProductProgressCanvasBase>();
}

}  // namespace isles
