#pragma once
// SignEffects: the looks shared by the game's build-site signs — the red shake when the player runs out of
// money, and the progress ring that fills while the player stands on a ticket or rewarded sign and drains
// when the player leaves. Units: seconds, scale factors. Only tweens are started, on the parts passed in;
// they end by themselves or with their targets.
#include "engine/routine/Routine.h"

namespace engine {
class Graphic;
class ImageElement;
class SceneNode;
class TextLabel;
class World;
}  // namespace engine

namespace isles {

class SignEffects {
 public:
  static constexpr float kDrainSeconds = 0.2f;

  // The parts of a sign that shake; any may be null. The background pulses between bgHigh and bgLow, the
  // icon between iconHigh and 1, the label between 1.05 and 1.
  struct ShakeParts {
    engine::ImageElement* frame = nullptr;
    engine::TextLabel* label = nullptr;
    engine::ImageElement* bg = nullptr;
    engine::ImageElement* icon = nullptr;
    float bgHigh = 1.1f;
    float bgLow = 1.0f;
    float iconHigh = 1.1f;
  };

  // One shake with tick `f`: frame and label flash red (when `shakeColor`), a failure buzz, and every part
  // pulses twice. Lasts 4f; the caller decides how long to count it as running.
  static void Shake(engine::World& world, const ShakeParts& parts, bool shakeColor, float f);
  // Scales the node to `high` in f, then `low`, `high`, `low`, each in f after delays f, 2f, 3f.
  static void Pulse(engine::SceneNode& node, float high, float low, float f);
  // Tints the graphic red in f, and back to white in f after a delay of 3f.
  static void Flash(engine::Graphic& graphic, float f);

  // The wait of a ring filling to full in `seconds` (linear); a plain wait of that length without a ring.
  static engine::WaitAwaiter FillRing(engine::ImageElement* ring, float seconds);
  // Stops the ring's tweens and empties it in kDrainSeconds; nothing without a ring.
  static void DrainRing(engine::ImageElement* ring);
};

}  // namespace isles
