/*
 * Creates popups from templates and slides their panels in and out, with a CanvasGroup on the
 * panel as the shared sign of whether it is at rest. SlideIn closes that gate and reopens it on
 * completion, SlideOut closes it and leaves it closed, and Settled just reads it.
 */
#include "framework/core/PopupSlide.h"

#include "config/MoxaGameObject.h"
#include "engine/data/Resources.h"
#include "engine/reflect/Template.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace isles {

engine::SceneNode* PopupSlide::InstantiateOnTop(std::string_view resourcePath, std::string_view tag) {
  engine::Ref<engine::Template> source = engine::Resources::Load<engine::Template>(resourcePath);
  if (!source) {
    engine::Log::Warning(std::string(tag), "no popup template at " + std::string(resourcePath));
    return nullptr;
  }
  engine::SceneNode* node = MoxaGameObject::MoxaInstantiate(*source, nullptr);
  node->SetAsLastSibling();
  node->SetName(std::string(resourcePath));
  return node;
}

// Reuses the panel's own group when there is one, so repeated slides do not pile up components.
engine::CanvasGroup& PopupSlide::Gate(engine::RectTransform& panel) {
  engine::SceneNode& node = panel.GetNode();
  if (engine::CanvasGroup* group = node.GetComponent<engine::CanvasGroup>()) return *group;
  return node.AddComponent<engine::CanvasGroup>();
}

void PopupSlide::SlideIn(engine::RectTransform& panel, float shownY) {
  engine::CanvasGroup& gate = Gate(panel);
  gate.interactable = false;
  engine::Tweens::Kill(panel);
  engine::UiTweens::AnchorPosY(panel, shownY, kSlideSeconds)
      .From(kHiddenY)
      .SetEase(engine::Ease::OutBack)
      .SetUnscaledTime()
      .OnComplete([gate = engine::Ref<engine::CanvasGroup>(&gate)] {
        if (engine::CanvasGroup* g = gate.Get()) g->interactable = true;
      });
}

// False during either slide and after a slide out. A panel that has never slid and has no group
// counts as settled.
bool PopupSlide::Settled(const engine::RectTransform* panel) {
  if (panel == nullptr) return true;
  const engine::CanvasGroup* gate = panel->GetNode().GetComponent<engine::CanvasGroup>();
  return gate == nullptr || gate->interactable;
}

// Without a panel, closed runs before this call returns, so the caller must be ready for it.
void PopupSlide::SlideOut(engine::RectTransform* panel, engine::TweenCallback closed) {
  if (panel == nullptr) {
    closed();
    return;
  }
  Gate(*panel).interactable = false;
  engine::Tweens::Kill(panel);
  // No From here: a panel closed halfway through its slide in turns back from where it is instead
  // of jumping.
  engine::UiTweens::AnchorPosY(*panel, kHiddenY, kSlideSeconds)
      .SetEase(engine::Ease::InBack)
      .SetUnscaledTime()
      .OnComplete(std::move(closed));
}

}  // namespace isles
