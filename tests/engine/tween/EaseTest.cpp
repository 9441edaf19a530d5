/*
 * Compares engine::EvaluateEase with a table of expected values and checks that easing names
 * convert both ways. The one table, kCases, feeds the three tests, so a row added there gets its
 * curve, its end points and its name checked together. An easing without a row goes unnoticed
 * here. The functions are called directly, so no world or frame stepping is involved.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

namespace {

using engine::Ease;

struct EaseCase {
  Ease ease;
  const char* name;
  float at[3];  // t = 0.25, 0.5, 0.75, from the published formulas (overshoot 1.70158 for Back)
};

// To check a row by hand: InQuad at 0.25 is 0.25 * 0.25 = 0.0625, and OutQuad is 1 - 0.75 * 0.75 =
// 0.4375. An Out value mirrors its In partner, Out(t) = 1 - In(1 - t). Back and Elastic leave the
// 0 to 1 range on purpose.
const EaseCase kCases[] = {
    {Ease::Linear, "Linear", {0.25f, 0.5f, 0.75f}},
    {Ease::InSine, "InSine", {0.07612047f, 0.2928932f, 0.6173166f}},
    {Ease::OutSine, "OutSine", {0.3826834f, 0.7071068f, 0.9238795f}},
    {Ease::InOutSine, "InOutSine", {0.1464466f, 0.5f, 0.8535534f}},
    {Ease::InQuad, "InQuad", {0.0625f, 0.25f, 0.5625f}},
    {Ease::OutQuad, "OutQuad", {0.4375f, 0.75f, 0.9375f}},
    {Ease::InOutQuad, "InOutQuad", {0.125f, 0.5f, 0.875f}},
    {Ease::InCubic, "InCubic", {0.015625f, 0.125f, 0.421875f}},
    {Ease::OutCubic, "OutCubic", {0.578125f, 0.875f, 0.984375f}},
    {Ease::InOutCubic, "InOutCubic", {0.0625f, 0.5f, 0.9375f}},
    {Ease::InQuart, "InQuart", {0.00390625f, 0.0625f, 0.3164062f}},
    {Ease::OutQuart, "OutQuart", {0.6835938f, 0.9375f, 0.9960938f}},
    {Ease::InOutQuart, "InOutQuart", {0.03125f, 0.5f, 0.96875f}},
    {Ease::InQuint, "InQuint", {0.0009765625f, 0.03125f, 0.2373047f}},
    {Ease::OutQuint, "OutQuint", {0.7626953f, 0.96875f, 0.9990234f}},
    {Ease::InOutQuint, "InOutQuint", {0.015625f, 0.5f, 0.984375f}},
    {Ease::InExpo, "InExpo", {0.005524272f, 0.03125f, 0.1767767f}},
    {Ease::OutExpo, "OutExpo", {0.8232233f, 0.96875f, 0.9944757f}},
    {Ease::InOutExpo, "InOutExpo", {0.015625f, 0.5f, 0.984375f}},
    {Ease::InCirc, "InCirc", {0.03175416f, 0.1339746f, 0.3385622f}},
    {Ease::OutCirc, "OutCirc", {0.6614378f, 0.8660254f, 0.9682458f}},
    {Ease::InOutCirc, "InOutCirc", {0.0669873f, 0.5f, 0.9330127f}},
    {Ease::InBack, "InBack", {-0.06413656f, -0.0876975f, 0.1825903f}},
    {Ease::OutBack, "OutBack", {0.8174097f, 1.087697f, 1.064137f}},
    {Ease::InOutBack, "InOutBack", {-0.09968184f, 0.5f, 1.099682f}},
    {Ease::InElastic, "InElastic", {-0.005524272f, -0.015625f, 0.08838835f}},
    {Ease::OutElastic, "OutElastic", {0.9116117f, 1.015625f, 1.005524f}},
    {Ease::InOutElastic, "InOutElastic", {0.01196944f, 0.5f, 0.9880306f}},
    {Ease::InBounce, "InBounce", {0.02734375f, 0.234375f, 0.5273438f}},
    {Ease::OutBounce, "OutBounce", {0.4726562f, 0.765625f, 0.9726562f}},
    {Ease::InOutBounce, "InOutBounce", {0.1171875f, 0.5f, 0.8828125f}},
};

TEST(EaseTest, EveryEasingFollowsItsFormulaInsideTheRange) {
  for (const EaseCase& c : kCases) {
    EXPECT_NEAR(engine::EvaluateEase(c.ease, 0.25f), c.at[0], 2e-6f) << c.name;
    EXPECT_NEAR(engine::EvaluateEase(c.ease, 0.5f), c.at[1], 2e-6f) << c.name;
    EXPECT_NEAR(engine::EvaluateEase(c.ease, 0.75f), c.at[2], 2e-6f) << c.name;
  }
}

// The plain exponential 2^(10t - 10) is still about 0.001 at t = 0, far outside this tolerance, so
// the end points have to be met exactly and not just approached.
TEST(EaseTest, EveryEasingStartsAtZeroAndEndsAtOne) {
  for (const EaseCase& c : kCases) {
    EXPECT_NEAR(engine::EvaluateEase(c.ease, 0.0f), 0.0f, 1e-6f) << c.name;
    EXPECT_NEAR(engine::EvaluateEase(c.ease, 1.0f), 1.0f, 1e-6f) << c.name;
  }
}

TEST(EaseTest, NamesFromSceneDataMapBackToTheirEasing) {
  for (const EaseCase& c : kCases) {
    EXPECT_STREQ(engine::EaseName(c.ease), c.name);
    // The lookup returns an optional, and an empty one compares unequal to any easing, so an
    // unknown name fails here too.
    EXPECT_EQ(engine::EaseFromName(c.name), c.ease) << c.name;
  }
  // Lookup is case-sensitive, and a miss is reported as no value rather than as some default
  // easing.
  EXPECT_FALSE(engine::EaseFromName("outquad").has_value());
  EXPECT_FALSE(engine::EaseFromName("").has_value());
}

}  // namespace
