#pragma once
// FloatingText: a reward text that rises from the world. When it starts it pops (a punch of its scale),
// rises 1.5 m over `duration` and fades out over the last 0.5 s, its picture with it. It does not remove
// itself: its template carries an AutoDestroy for that.
//
// Renew() gives a text still on screen a new figure (an amount that keeps counting during a burst): it
// lives `duration` again from then on, its removal put off with it, and rises on towards the same top.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class ImageElement;
class TextLabel;
class TypeRegistry;
}  // namespace engine

namespace isles {

class FloatingText : public engine::Component {
 public:
  static constexpr float kRise = 1.5f;
  static constexpr float kPunch = 0.5f;
  static constexpr float kPunchSeconds = 0.5f;
  static constexpr float kPunchVibrato = 8.0f;
  static constexpr float kPunchElasticity = 0.5f;
  static constexpr float kFadeSeconds = 0.5f;

  engine::Ref<engine::ImageElement> sprRenderer;  // optional
  engine::Ref<engine::TextLabel> text;            // on a world-space canvas
  float duration = 0.0f;                          // seconds

  void Start() override;

  // Writes `shown` and starts the text's life over: opaque again, fading `duration` from now, and popping
  // again unless a pop still runs.
  void Renew(const std::string& shown);

  static void Register(engine::TypeRegistry& types);

 private:
  void Animate(bool pop);

  bool mStarted = false;
  float mTopY = 0.0f;  // local height it rises to
  engine::TweenHandle mPunch, mRise, mFadeText, mFadePicture;
};

}  // namespace isles
