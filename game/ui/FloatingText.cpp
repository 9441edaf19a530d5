#include "game/ui/FloatingText.h"

#include <algorithm>

#include "engine/core/SceneNode.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiTweens.h"
#include "game/world/AutoDestroy.h"

namespace isles {

void FloatingText::Start() {
  mStarted = true;
  mTopY = GetNode().GetLocalPosition().y + kRise;
  Animate(true);
}

void FloatingText::Renew(const std::string& shown) {
  if (engine::TextLabel* label = text.Get()) label->text = shown;
  // Before its start the text has not begun to live: Start animates it as usual.
  if (!mStarted) return;
  mRise.Kill();
  mFadeText.Kill();
  mFadePicture.Kill();
  if (engine::TextLabel* label = text.Get()) label->color.a = 1.0f;
  if (engine::ImageElement* picture = sprRenderer.Get()) picture->color.a = 1.0f;
  Animate(!mPunch.IsActive());
  if (AutoDestroy* removal = GetNode().GetComponent<AutoDestroy>()) removal->Restart();
}

void FloatingText::Animate(bool pop) {
  engine::SceneNode& node = GetNode();
  if (pop) {
    node.SetLocalScale(engine::Vec3(1.0f));
    mPunch = engine::Tweens::PunchScale(node, engine::Vec3(kPunch), kPunchSeconds, kPunchVibrato, kPunchElasticity);
  }
  // Towards the same top each time, so a text renewed again and again slows under it instead of climbing on.
  mRise = engine::Tweens::MoveLocalY(node, mTopY, duration).SetEase(engine::Ease::Linear);
  // A text shorter than the fade starts fading at once.
  const float fadeDelay = std::max(0.0f, duration - kFadeSeconds);
  if (engine::TextLabel* label = text.Get()) {
    mFadeText = engine::UiTweens::Fade(*label, 0.0f, kFadeSeconds).SetDelay(fadeDelay).SetEase(engine::Ease::Linear);
  }
  if (engine::ImageElement* picture = sprRenderer.Get()) {
    mFadePicture =
        engine::UiTweens::Fade(*picture, 0.0f, kFadeSeconds).SetDelay(fadeDelay).SetEase(engine::Ease::Linear);
  }
}

void FloatingText::Register(engine::TypeRegistry& types) {
  types.ComponentClass<FloatingText>("FloatingText")
      .Field("sprRenderer", &FloatingText::sprRenderer)
      .Field("text", &FloatingText::text)
      .Field("duration", &FloatingText::duration);
}

}  // namespace isles
