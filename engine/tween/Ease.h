/*
 * Evaluates an easing curve with one switch over a byte-sized enum. Most curves are closed
 * formulas in t; the three bounce curves share a piecewise helper, which the In and InOut forms
 * mirror and rescale. InOut curves use one formula below t = 0.5 and another from there on,
 * meeting at 0.5. The input is not clamped in general, so callers keep t within [0, 1].
 */
#pragma once
// Easing curves: the standard Penner formulas, mapping a tween's linear progress t in [0, 1] to eased
// progress (0 at 0, 1 at 1; the Back and Elastic curves leave [0, 1] on the way). Defined inline because the
// tween system evaluates one per tween per frame.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// clang-format off
enum class Ease : std::uint8_t {
  // The order must match kNames in Ease.cpp, which is indexed by these values. InOutBounce has to
  // stay last, because the table's size check is computed from it.
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};
// clang-format on

inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr float kBackOvershoot = 1.70158f;

// The name as written in scene data ("OutBack"); nullopt for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);
const char* EaseName(Ease ease);

namespace ease_detail {
inline constexpr float kPi = 3.14159265358979f;

// Four parabolas of the same steepness, each shifted to its own low point and raised so that the
// pieces meet at 1. The first reaches 1 at t = 1/2.75; the second dips to 0.75 at 1.5/2.75. At t =
// 1 the last gives 7.5625 * 0.04545² + 0.984375 = 1. The parameter is a copy, so shifting it in
// place is local.
inline float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) return (t -= 1.5f / d, n * t * t + 0.75f);
  if (t < 2.5f / d) return (t -= 2.25f / d, n * t * t + 0.9375f);
  return (t -= 2.625f / d, n * t * t + 0.984375f);
}
}  // namespace ease_detail

// Always inlined: the tween step calls it once per tween, and the call costs more than the curve.
[[gnu::always_inline]] inline float EvaluateEase(Ease ease, float t) {
  using ease_detail::kPi;
  // c3 is c1 + 1 so that InBack ends at c3 - c1 = 1. c2 is the larger overshoot used by InOutBack,
  // whose halves each cover half the range.
  constexpr float c1 = kBackOvershoot, c2 = c1 * 1.525f, c3 = c1 + 1.0f;
  // These set the wave length of the elastic curves: with 10t in the sine c4 gives one swing per
  // 0.3 of t, and with 20t c5 gives one per 0.225.
  constexpr float c4 = 2.0f * kPi / 3.0f, c5 = 2.0f * kPi / 4.5f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine: return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) * 0.5f;
    case Ease::InQuad: return t * t;
    // Equal to 1 - (1 - t)², so t = 0.5 gives 0.75.
    case Ease::OutQuad: return t * (2.0f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t) * 0.5f;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      const float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case Ease::InOutCubic: {
      // u runs from 1 at the midpoint to 0 at the end. At t = 0.5 both halves give 0.5: 4 * 0.125
      // and 1 - 1 * 0.5. The quartic and quintic forms follow the same pattern.
      const float u = 2.0f - 2.0f * t;
      return t < 0.5f ? 4.0f * t * t * t : 1.0f - u * u * u * 0.5f;
    }
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: {
      const float u = 1.0f - t;
      return 1.0f - u * u * u * u;
    }
    case Ease::InOutQuart: {
      const float u = 2.0f - 2.0f * t;
      return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - u * u * u * u * 0.5f;
    }
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: {
      const float u = 1.0f - t;
      return 1.0f - u * u * u * u * u;
    }
    case Ease::InOutQuint: {
      const float u = 2.0f - 2.0f * t;
      return t < 0.5f ? 16.0f * t * t * t * t * t : 1.0f - u * u * u * u * u * 0.5f;
    }
    // The power never reaches zero: at t = 0 it would give 2^-10, about 0.001, so the start is
    // pinned to exactly 0. OutExpo pins its end for the same reason.
    case Ease::InExpo: return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
      if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
      return t < 0.5f ? std::exp2(20.0f * t - 10.0f) * 0.5f : (2.0f - std::exp2(-20.0f * t + 10.0f)) * 0.5f;
    // The fmax keeps a t slightly above 1 from putting a negative number under the root, which
    // would yield NaN.
    case Ease::InCirc: return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t));
    case Ease::OutCirc: return std::sqrt(std::fmax(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f)));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(std::fmax(0.0f, 1.0f - 4.0f * t * t))) * 0.5f
                      : (std::sqrt(std::fmax(0.0f, 1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t))) + 1.0f) * 0.5f;
    case Ease::InBack: return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return 1.0f + c3 * u * u * u + c1 * u * u;
    }
    case Ease::InOutBack:
      // At t = 0.5 the first half gives (c2 + 1 - c2) * 0.5 = 0.5 and the second (-1 + 2) * 0.5 =
      // 0.5, so they join whatever c2 is.
      return t < 0.5f
                 ? (4.0f * t * t * ((c2 + 1.0f) * 2.0f * t - c2)) * 0.5f
                 : ((2.0f * t - 2.0f) * (2.0f * t - 2.0f) * ((c2 + 1.0f) * (2.0f * t - 2.0f) + c2) + 2.0f) * 0.5f;
    case Ease::InElastic:
      // The ends are pinned because the damped wave misses them slightly: at t = 0 the formula
      // below gives about -0.0005.
      if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
      return -std::exp2(10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * c4);
    case Ease::OutElastic:
      if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
      return std::exp2(-10.0f * t) * std::sin((t * 10.0f - 0.75f) * c4) + 1.0f;
    case Ease::InOutElastic:
      if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
      return t < 0.5f ? -(std::exp2(20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c5)) * 0.5f
                      : std::exp2(-20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c5) * 0.5f + 1.0f;
    case Ease::InBounce: return 1.0f - ease_detail::OutBounce(1.0f - t);
    case Ease::OutBounce: return ease_detail::OutBounce(t);
    case Ease::InOutBounce:
      // Each half runs the helper over its full range at half height. For t = 0.25, OutBounce(0.5)
      // is 0.765625, and the result is (1 - 0.765625) * 0.5, about 0.117.
      return t < 0.5f ? (1.0f - ease_detail::OutBounce(1.0f - 2.0f * t)) * 0.5f
                      : (1.0f + ease_detail::OutBounce(2.0f * t - 1.0f)) * 0.5f;
  }
  // Reached only by a value outside the enum, which then behaves as Linear.
  return t;
}

}  // namespace engine
