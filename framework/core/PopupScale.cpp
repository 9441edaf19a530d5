/*
 * Animates a popup's panel by its scale, in and out, and removes the popup once it has shrunk.
 * Both directions first kill what runs on the panel's node, so two tweens never pull at the same
 * scale.
 */
#include "framework/core/PopupScale.h"

#include "engine/core/Ref.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace isles {

void PopupScale::ScaleIn(engine::RectTransform& panel, float seconds) {
  engine::Tweens::Kill(panel.GetNode());
  panel.GetNode().SetLocalScale(engine::Vec3(0.0f));
  engine::Tweens::ScaleTo(panel.GetNode(), 1.0f, seconds).SetEase(engine::Ease::OutBack).SetUnscaledTime();
}

void PopupScale::ScaleOutAndDestroy(engine::SceneNode& popup, engine::RectTransform* panel, float seconds) {
  if (panel == nullptr) {
    popup.GetWorld()->Destroy(popup);
    return;
  }
  engine::Tweens::Kill(panel->GetNode());
  // Starts from the present scale, so closing a half-grown panel shrinks it from there.
  engine::Tweens::ScaleTo(panel->GetNode(), 0.0f, seconds)
      .SetEase(engine::Ease::InBack)
      .SetUnscaledTime()
      .OnComplete([root = engine::Ref<engine::SceneNode>(popup)] {
        // The popup may be destroyed by something else during the tween; the Ref then yields null
        // and nothing is destroyed twice.
        if (engine::SceneNode* node = root.Get()) node->GetWorld()->Destroy(*node);
      });
}

}  // namespace isles
