/*
 * Evaluates a curve in three steps: WrapTime brings the time into the key range, a binary search
 * finds the two keys around it, and a cubic blends their values and tangents. The search relies on
 * keys_ being sorted by time, which the constructor and AddKey both maintain.
 */
#include "engine/reflect/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// fmod keeps the sign of x, so negatives are shifted up: x = -1, m = 4 gives 3. Needs m > 0.
float PositiveMod(float x, float m) {
  float r = std::fmod(x, m);
  return r < 0.0f ? r + m : r;
}
bool EarlierKey(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }
}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  // Stable, so keys sharing a time keep the order given, and that order decides which value the
  // curve jumps to.
  std::stable_sort(keys_.begin(), keys_.end(), EarlierKey);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve({Keyframe{t0, v0, slope, slope}, Keyframe{t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({Keyframe{t0, v0, 0.0f, 0.0f}, Keyframe{t1, v1, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float value) { return AnimationCurve({Keyframe{0.0f, value, 0.0f, 0.0f}}); }

std::size_t AnimationCurve::AddKey(const Keyframe& key) {
  // upper_bound places a key after those already at the same time.
  const auto index = std::upper_bound(keys_.begin(), keys_.end(), key, EarlierKey) - keys_.begin();
  keys_.insert(keys_.begin() + index, key);
  return static_cast<std::size_t>(index);
}

float AnimationCurve::WrapTime(float time) const {
  const float first = keys_.front().time;
  const float last = keys_.back().time;
  const float length = last - first;
  // A zero length would make the modulo below divide by zero, and a NaN would slip past both range
  // comparisons.
  if (length <= 0.0f || !std::isfinite(time)) return std::isfinite(time) ? time : first;
  auto wrap = [&](CurveWrap mode) {
    switch (mode) {
      case CurveWrap::Clamp: return std::clamp(time, first, last);
      case CurveWrap::Loop: return first + PositiveMod(time - first, length);
      case CurveWrap::PingPong: {
        const float m = PositiveMod(time - first, 2.0f * length);
        // The second half of the double period runs backwards: with keys at 0 and 2, time 3 gives
        // m = 3 and maps to 4 - 3 = 1.
        return first + (m > length ? 2.0f * length - m : m);
      }
    }
    return time;
  };
  if (time < first) return wrap(preWrap);
  if (time > last) return wrap(postWrap);
  return time;
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (keys_.size() == 1) return keys_.front().value;
  const float t = WrapTime(time);
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  // The two returns above leave t strictly between the end keys, so right is never begin or end
  // and right - 1 is valid.
  auto right =
      std::upper_bound(keys_.begin(), keys_.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
  const Keyframe& k1 = *right;
  const Keyframe& k0 = *(right - 1);
  const float dt = k1.time - k0.time;
  if (dt <= 0.0f) return k1.value;
  const float m0 = k0.outTangent * dt;
  const float m1 = k1.inTangent * dt;
  if (!std::isfinite(m0) || !std::isfinite(m1)) return k0.value;
  const float s = (t - k0.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  // Hermite weights for s from 0 to 1. With flat tangents from 0 to 10, s = 0.25 gives 1.5625,
  // where a straight line would give 2.5.
  return (2 * s3 - 3 * s2 + 1) * k0.value + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * k1.value + (s3 - s2) * m1;
}

}  // namespace engine
