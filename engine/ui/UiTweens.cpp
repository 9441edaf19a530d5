/*
 * Each tween here is a getter and setter pair handed to the current tween system, with the
 * component as its target. The public functions supply the pair as small lambdas, and On wraps
 * them so that they reach the component through a Ref. Colours travel as a Vec4 and are unpacked
 * on each write.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/Ref.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/RectTransform.h"

namespace engine::UiTweens {
namespace {

// The channel order must mirror Unpack, or a colour tween would swap channels.
Vec4 Pack(const Color& c) { return {c.r, c.g, c.b, c.a}; }
Color Unpack(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }

// A setter tween on one component: `read` and `write` see the component, and nothing runs once it is gone.
template <class T, class C, class Read, class Write>
TweenHandle On(C& component, const T& to, float duration, Read read, Write write) {
  // Both lambdas hold a copy of this Ref because they run after this call has returned, perhaps
  // after the component is gone.
  const Ref<C> ref(&component);
  return TweenSystem::Current().To(
      component,
      [ref, read]() -> T {
        C* c = ref.Get();
        return c != nullptr ? read(*c) : T{};
      },
      [ref, write](const T& value) {
        if (C* c = ref.Get()) write(*c, value);
      },
      to, duration);
}

}  // namespace

TweenHandle AnchorPos(RectTransform& rect, const Vec2& to, float duration) {
  return On<Vec2>(
      rect, to, duration, [](RectTransform& r) { return r.GetAnchoredPosition(); },
      [](RectTransform& r, const Vec2& v) { r.SetAnchoredPosition(v); });
}

TweenHandle AnchorPosX(RectTransform& rect, float to, float duration) {
  return On<float>(
      rect, to, duration, [](RectTransform& r) { return r.GetAnchoredPosition().x; },
      [](RectTransform& r, float x) {
        // Reads y afresh on each write, so a y tween running alongside keeps its progress.
        r.SetAnchoredPosition({x, r.GetAnchoredPosition().y});
      });
}

TweenHandle AnchorPosY(RectTransform& rect, float to, float duration) {
  return On<float>(
      rect, to, duration, [](RectTransform& r) { return r.GetAnchoredPosition().y; },
      [](RectTransform& r, float y) {
        r.SetAnchoredPosition({r.GetAnchoredPosition().x, y});
      });
}

// With anchors spanning 300 across, a target x of 20 ends at a width of 320.
TweenHandle Size(RectTransform& rect, const Vec2& to, float duration) {
  return On<Vec2>(
      rect, to, duration, [](RectTransform& r) { return r.GetSizeDelta(); },
      [](RectTransform& r, const Vec2& v) { r.SetSizeDelta(v); });
}

// The setter clamps, so a linear tween from 0 to 1.5 looks full after two thirds of its duration.
TweenHandle Fill(ImageElement& image, float to, float duration) {
  return On<float>(
      image, to, duration, [](ImageElement& i) { return i.GetFillAmount(); },
      [](ImageElement& i, float v) { i.SetFillAmount(v); });
}

// Writes alpha too, so it competes with a Fade running on the same graphic.
TweenHandle ColorTo(Graphic& graphic, const Color& to, float duration) {
  return On<Vec4>(
      graphic, Pack(to), duration, [](Graphic& g) { return Pack(g.color); },
      [](Graphic& g, const Vec4& v) { g.color = Unpack(v); });
}

TweenHandle Fade(Graphic& graphic, float alpha, float duration) {
  return On<float>(
      graphic, alpha, duration, [](Graphic& g) { return g.color.a; }, [](Graphic& g, float a) { g.color.a = a; });
}

TweenHandle Fade(CanvasGroup& group, float alpha, float duration) {
  return On<float>(
      group, alpha, duration, [](CanvasGroup& g) { return g.alpha; }, [](CanvasGroup& g, float a) { g.alpha = a; });
}

}  // namespace engine::UiTweens
