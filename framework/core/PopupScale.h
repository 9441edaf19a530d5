#pragma once
// PopupScale: how a centred popup's panel comes and goes when it does not slide (see PopupSlide): it grows
// from nothing with a little overshoot, and shrinks away before the popup's node is destroyed. On unscaled
// time, so a paused game still animates it. The popup component owns its node; these functions only start
// tweens and keep a Ref, never a pointer.
namespace engine {
class RectTransform;
class SceneNode;
}  // namespace engine

namespace isles {

class PopupScale {
 public:
  // Grows the panel from nothing to its full size in `seconds`.
  static void ScaleIn(engine::RectTransform& panel, float seconds);
  // Shrinks the panel away in `seconds` and then destroys `popup`, the popup's root (at once without a
  // panel). A tween already running on the panel is replaced.
  static void ScaleOutAndDestroy(engine::SceneNode& popup, engine::RectTransform* panel, float seconds);
};

}  // namespace isles
