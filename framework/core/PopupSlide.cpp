/*
 * Builds popup roots from templates and moves their panel between kHiddenY and a shown height.
 * SlideIn and SlideOut both end the tweens running on the panel before starting their own, so the
 * latest call decides where it goes.
 */
#include "framework/core/PopupSlide.h"

#include "config/MoxaGameObject.h"
#include "engine/data/Resources.h"
#include "engine/reflect/Template.h"
#include "engine/tween/Tweens.h"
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

void PopupSlide::SlideIn(engine::RectTransform& panel, float shownY) {
  engine::Tweens::Kill(panel);
  // Starts at -2000 wherever the panel stands now, whereas SlideOut leaves from the current
  // position.
  engine::UiTweens::AnchorPosY(panel, shownY, kSlideSeconds)
      .From(kHiddenY)
      .SetEase(engine::Ease::OutBack)
      .SetUnscaledTime();
}

void PopupSlide::SlideOut(engine::RectTransform* panel, engine::TweenCallback closed) {
  if (panel == nullptr) {
    // With nothing to animate the callback still runs, so closing does not hang on a tween.
    closed();
    return;
  }
  engine::Tweens::Kill(panel);
  engine::UiTweens::AnchorPosY(*panel, kHiddenY, kSlideSeconds)
      .SetEase(engine::Ease::InBack)
      .SetUnscaledTime()
      .OnComplete(std::move(closed));
}

}  // namespace isles
