/*
 * Evaluates keyframe curves at single times and compares the results with values worked out by
 * hand. One table covers empty and one-key curves, the cubic blend between two keys, infinite
 * tangents and the wrap modes outside the key range. A second test adds keys out of order and
 * checks where they land.
 */
#include "engine/reflect/AnimationCurve.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace engine {
namespace {

struct CurveCase {
  const char* what;
  AnimationCurve curve;
  float time;
  float expected;
};

// The line runs from 0 to 4 over two seconds, so a time inside the range gives twice itself.
// Looped, 2.5 falls on 0.5 and gives 1, and -0.5 falls on 1.5 and gives 3. Ping-pong runs
// backwards after the end, so 2.5 falls on 1.5 and gives 3.
AnimationCurve Wrapped(CurveWrap pre, CurveWrap post) {
  AnimationCurve c = AnimationCurve::Linear(0, 0, 2, 4);
  c.preWrap = pre;
  c.postWrap = post;
  return c;
}

TEST(AnimationCurveTest, EvaluatesLikeAGameEngineCurve) {
  const float inf = std::numeric_limits<float>::infinity();
  // In the time span case, time 1 is s = 0.5 and the out-tangent 1 becomes 2 over the two-second
  // segment: 2 * (s^3 - 2s^2 + s) = 2 * 0.125 = 0.25.
  const CurveCase cases[] = {
      {"no keys", AnimationCurve(), 3.0f, 0.0f},
      {"one key holds its value", AnimationCurve::Constant(2.5f), -7.0f, 2.5f},
      {"linear tangents give a straight line", AnimationCurve::Linear(0, 0, 2, 4), 0.5f, 1.0f},
      {"flat tangents ease in and out: 3s^2 - 2s^3", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
      {"the segment's time span scales the tangents", AnimationCurve({Keyframe{0, 0, 0, 1}, Keyframe{2, 0, 0, 0}}),
       1.0f, 0.25f},
      {"out-tangent 1 over a unit segment, flat end: s^3 - 2s^2 + s + 3s^2 - 2s^3",
       AnimationCurve({Keyframe{0, 0, 0, 1}, Keyframe{1, 1, 0, 0}}), 0.5f, 0.625f},
      {"an infinite tangent makes a step", AnimationCurve({Keyframe{0, 1, 0, inf}, Keyframe{1, 5, 0, 0}}), 0.9f,
       1.0f},
      {"keys at their own times", AnimationCurve::Linear(0, 3, 1, 9), 1.0f, 9.0f},
      {"clamped before the first key", Wrapped(CurveWrap::Clamp, CurveWrap::Clamp), -1.0f, 0.0f},
      {"clamped after the last key", Wrapped(CurveWrap::Clamp, CurveWrap::Clamp), 5.0f, 4.0f},
      {"looping after the last key", Wrapped(CurveWrap::Clamp, CurveWrap::Loop), 2.5f, 1.0f},
      {"looping before the first key", Wrapped(CurveWrap::Loop, CurveWrap::Clamp), -0.5f, 3.0f},
      {"ping-pong after the last key", Wrapped(CurveWrap::Clamp, CurveWrap::PingPong), 2.5f, 3.0f},
      {"keys given out of order are sorted", AnimationCurve({Keyframe{1, 2, 2, 2}, Keyframe{0, 0, 2, 2}}), 0.5f,
       1.0f},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.what;
}

TEST(AnimationCurveTest, AddedKeysTakeTheirPlaceInTimeOrder) {
  AnimationCurve c;
  c.AddKey(Keyframe{2, 2, 0, 0});
  c.AddKey(Keyframe{0, 0, 0, 0});
  // AddKey returns the index the key ends up at, here 1, between the keys at 0 and 2.
  EXPECT_EQ(c.AddKey(Keyframe{1, 1, 0, 0}), 1u);
  ASSERT_EQ(c.Keys().size(), 3u);
  EXPECT_EQ(c.Keys()[0].time, 0.0f);
  EXPECT_EQ(c.Keys()[2].time, 2.0f);
}

}  // namespace
}  // namespace engine
