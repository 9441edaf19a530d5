#pragma once
// FloatingText: a reward text that rises from the world. When it starts it pops (a punch of its scale),
// rises 1.5 m over `duration` and fades out over the last 0.5 s, its picture with it. It does not remove
// itself: its template carries an AutoDestroy for that.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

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

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
