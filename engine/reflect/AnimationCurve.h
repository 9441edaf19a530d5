#pragma once
// A keyframed float curve, evaluated like a game engine's animation curve: cubic Hermite between
// neighbouring keys using the left key's out-tangent and the right key's in-tangent (slopes in value per
// unit of time). An infinite tangent makes the segment a step (it holds the left key's value). Outside the
// keys the curve clamps, loops or ping-pongs. Keys are kept in time order. Evaluate allocates nothing.
#include <cstdint>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;

  friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

enum class CurveWrap : std::uint8_t { Clamp, Loop, PingPong };

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat tangents at both ends: slow in, slow out.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float value);

  // 0 for a curve without keys.
  float Evaluate(float time) const;

  const std::vector<Keyframe>& Keys() const { return keys_; }
  // Inserts at its place in time order; returns its index.
  std::size_t AddKey(const Keyframe& key);
  bool Empty() const { return keys_.empty(); }

  CurveWrap preWrap = CurveWrap::Clamp;
  CurveWrap postWrap = CurveWrap::Clamp;

  friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

 private:
  float WrapTime(float time) const;
  std::vector<Keyframe> keys_;
};

}  // namespace engine
