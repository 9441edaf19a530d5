/*
 * Starts the tweens for a sign's shake and progress ring, keeping no state of its own. Shake
 * combines Flash and Pulse on the parts it is given, both timed in units of the same f so that
 * they end together. FillRing hands its wait back to the calling routine, while DrainRing returns
 * at once.
 */
#include "game/money/SignEffects.h"

#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/input/Haptics.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiTweens.h"

namespace isles {

namespace {

constexpr engine::Color kShakeRed{1.0f, 0.3f, 0.3f, 1.0f};
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

void SignEffects::Pulse(engine::SceneNode& node, float high, float low, float f) {
  engine::Tweens::ScaleTo(node, high, f);
  // The delays chain the four tweens: with f = 0.1 they start at 0, 0.1, 0.2 and 0.3 s.
  engine::Tweens::ScaleTo(node, low, f).SetDelay(f);
  engine::Tweens::ScaleTo(node, high, f).SetDelay(2.0f * f);
  engine::Tweens::ScaleTo(node, low, f).SetDelay(3.0f * f);
}

void SignEffects::Flash(engine::Graphic& graphic, float f) {
  engine::UiTweens::ColorTo(graphic, kShakeRed, f);
  // The graphic stays red from f to 3f and ends white, whatever its colour was before.
  engine::UiTweens::ColorTo(graphic, kWhite, f).SetDelay(3.0f * f);
}

void SignEffects::Shake(engine::World& world, const ShakeParts& parts, bool shakeColor, float f) {
  if (shakeColor) {
    if (parts.frame != nullptr) Flash(*parts.frame, f);
    if (parts.label != nullptr) Flash(*parts.label, f);
  }
  world.GetSystem<engine::Haptics>().Failure();
  if (parts.bg != nullptr) Pulse(parts.bg->GetNode(), parts.bgHigh, parts.bgLow, f);
  if (parts.icon != nullptr) Pulse(parts.icon->GetNode(), parts.iconHigh, 1.0f, f);
  if (parts.label != nullptr) Pulse(parts.label->GetNode(), 1.05f, 1.0f, f);
}

engine::WaitAwaiter SignEffects::FillRing(engine::ImageElement* ring, float seconds) {
  if (ring == nullptr) return engine::Wait::Seconds(seconds);
  return engine::Wait::Tween(engine::UiTweens::Fill(*ring, 1.0f, seconds).SetEase(engine::Ease::Linear));
}

void SignEffects::DrainRing(engine::ImageElement* ring) {
  if (ring == nullptr) return;
  // A fill still running would work against the drain.
  engine::Tweens::Kill(*ring);
  engine::UiTweens::Fill(*ring, 0.0f, kDrainSeconds).SetEase(engine::Ease::Linear);
}

}  // namespace isles
