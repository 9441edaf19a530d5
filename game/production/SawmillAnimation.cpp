/*
 * Animates a conversion with two parts that run side by side: Update turns the saw while
 * `isActive` is set, and a coroutine grows, slides and shrinks the log. The converter triggers
 * both through onCraftStart, and the flag is cleared by whichever ends first, the conversion or
 * the show.
 */
#include "game/production/SawmillAnimation.h"

#include <algorithm>

#include "engine/core/SceneNode.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/production/ProductConverter.h"

namespace isles {

void SawmillAnimation::Update() {
  if (!isActive || !saw) return;
  saw->SetLocalRotation(saw->GetLocalRotation() * sawSpin_.For(sawRotateSpeed));
}

void SawmillAnimation::onCraftStart(float conversionDuration) {
  if (!GetNode().IsActiveInHierarchy()) return;
  isActive = true;
  StartRoutine(AnimateLog(conversionDuration));
}

// Stops the saw but not the coroutine. For a 2 s conversion at speed 1 the show takes 0.2 + 1.7 +
// 0.2 = 2.1 s, so the log is still shrinking for 0.1 s after this call.
void SawmillAnimation::onCraftCompleted() { isActive = false; }

engine::Routine SawmillAnimation::AnimateLog(float conversionDuration) {
  float f = 1.0f;
  // Falls back to 1 for a speed that cannot serve as a divisor, as the converter does.
  if (auto* converter = GetNode().GetComponent<ProductConverter>(); converter && converter->factorySpeed > 0.0f) {
    f = converter->factorySpeed;
  }
  const float scaleDuration = kScaleDuration / f;
  // A 2 s conversion at speed 2 slides for 1.7 / 2 = 0.85 s; the clamp keeps short conversions
  // from giving a negative time.
  const float slideDuration = std::max(0.0f, conversionDuration - 0.3f) / f;
  const engine::Vec3 start = log ? log->GetPosition() : engine::Vec3(0.0f);

  if (log) engine::Tweens::ScaleTo(*log, 1.0f, scaleDuration).SetEase(engine::Ease::InOutSine);
  co_await engine::Wait::Seconds(scaleDuration);

  if (log) {
    engine::Tweens::MoveLocalZ(*log, -kSlideDistance, slideDuration).SetRelative().SetEase(engine::Ease::Linear);
  }
  if (sparks) sparks->SetActive(true);
  co_await engine::Wait::Seconds(slideDuration);

  if (sparks) sparks->SetActive(false);
  if (log) engine::Tweens::ScaleTo(*log, 0.0f, scaleDuration).SetEase(engine::Ease::InOutSine);
  co_await engine::Wait::Seconds(scaleDuration);

  // Done once the log has shrunk to nothing, so the jump back is not seen.
  if (log) log->SetPosition(start);
  isActive = false;
}

void SawmillAnimation::Register(engine::TypeRegistry& types) {
  types.ComponentClass<SawmillAnimation>("SawmillAnimation")
      .Field("saw", &SawmillAnimation::saw)
      .Field("log", &SawmillAnimation::log)
      .Field("sparks", &SawmillAnimation::sparks)
      .Field("sawRotateSpeed", &SawmillAnimation::sawRotateSpeed)
      .Field("isActive", &SawmillAnimation::isActive);
}

}  // namespace isles
