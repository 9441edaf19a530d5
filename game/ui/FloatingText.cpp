/*
 * Animates a floating text with independent tweens, all started in Start: a scale punch, a rise
 * and a fade for the label and picture that are present. Because duration is read only there,
 * whoever creates the text has to set it before Start runs.
 */
#include "game/ui/FloatingText.h"

#include <algorithm>

#include "engine/core/SceneNode.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiTweens.h"

namespace isles {

void FloatingText::Start() {
  engine::SceneNode& node = GetNode();
  engine::Tweens::PunchScale(node, engine::Vec3(kPunch), kPunchSeconds, kPunchVibrato, kPunchElasticity);
  // Relative, so kRise is added to the height where the text was placed.
  engine::Tweens::MoveLocalY(node, kRise, duration).SetRelative().SetEase(engine::Ease::Linear);
  // A text shorter than the fade starts fading at once.
  const float fadeDelay = std::max(0.0f, duration - kFadeSeconds);
  // With a duration of 2 the fade waits 1.5 s; with 0.3 the delay is 0 and the fade outlasts the
  // rise by 0.2 s.
  if (engine::TextLabel* label = text.Get()) {
    engine::UiTweens::Fade(*label, 0.0f, kFadeSeconds).SetDelay(fadeDelay).SetEase(engine::Ease::Linear);
  }
  if (engine::ImageElement* picture = sprRenderer.Get()) {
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
