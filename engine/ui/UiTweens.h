#pragma once
// Tweens of UI properties, built on the tween system's setter tweens: a rectangle's anchored position and
// size, an image's fill amount, a graphic's colour or alpha, a canvas group's alpha.
//
//   UiTweens::AnchorPosY(panel, 600.0f, 0.3f).From(-2000.0f).SetEase(Ease::OutBack).SetUnscaledTime();
//   UiTweens::Fill(ring, 1.0f, duration).SetEase(Ease::Linear).OnComplete([...] { ... });
//
// The component is the tween's target: Tweens::Kill(component) stops its UI tweens (Tweens::Kill(node) only
// stops the node's transform tweens), and they end silently with the component. Options, easing, delays,
// relative end values and unscaled time are the tween handle's, as for every tween.
#include "engine/core/Math.h"
#include "engine/reflect/Color.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class CanvasGroup;
class Graphic;
class ImageElement;
class RectTransform;

namespace UiTweens {

TweenHandle AnchorPos(RectTransform& rect, const Vec2& to, float duration);
// One component only; the other is left to other tweens.
TweenHandle AnchorPosX(RectTransform& rect, float to, float duration);
TweenHandle AnchorPosY(RectTransform& rect, float to, float duration);
// The size delta (the size itself when the anchors meet at a point).
TweenHandle Size(RectTransform& rect, const Vec2& to, float duration);
TweenHandle Fill(ImageElement& image, float to, float duration);
TweenHandle ColorTo(Graphic& graphic, const Color& to, float duration);
// The alpha alone; the colour's other channels are left to other tweens.
TweenHandle Fade(Graphic& graphic, float alpha, float duration);
TweenHandle Fade(CanvasGroup& group, float alpha, float duration);

}  // namespace UiTweens
}  // namespace engine
