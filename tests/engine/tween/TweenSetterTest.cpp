// Values driven through a getter and a setter: the path UI elements (anchored position, size, fill amount,
// colour, alpha) take.
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "tests/kit/WorldFixture.h"

namespace {

using engine::Ease;
using engine::Ref;
using engine::TweenHandle;
using engine::Vec2;
using engine::Vec4;
namespace Tweens = engine::Tweens;

// Stands in for a UI element.
class Panel : public engine::Component {
 public:
  Vec2 anchoredPosition{0.0f};
  Vec4 colour{1.0f};
  float fill = 0.0f;

  TweenHandle SlideY(float to, float duration) {
    // Captured by value in both lambdas, because the tween calls them in later frames, long after
    // this function has returned. It is also passed as the target.
    Ref<Panel> self(this);
    return Tweens::To(
        self, [self] { return self->anchoredPosition.y; }, [self](float y) { self->anchoredPosition.y = y; }, to,
        duration);
  }
};

using TweenSetterTest = testkit::WorldFixture;

TEST_F(TweenSetterTest, APopupSlidesInOnUnscaledTimeWhileTheGameIsPaused) {
  Panel& panel = CreateNode("popup").AddComponent<Panel>();
  engine::Time::SetTimeScale(0.0f);
  bool shown = false;
  // The panel already rests at 0, the target, so From supplies the distance to travel. Unscaled
  // time is what lets it move at all with the time scale at 0.
  TweenHandle h = panel.SlideY(0.0f, 0.3f).From(-2000.0f).SetEase(Ease::OutBack).SetUnscaledTime().OnComplete([&] {
    shown = true;
  });
  EXPECT_EQ(panel.anchoredPosition.y, -2000.0f);  // written at once, before the first step
  // 12 of the 18 frames in 0.3 s, where the curve is already past its target; the next 6 bring it
  // to the end.
  StepFrames(12);
  EXPECT_GT(panel.anchoredPosition.y, 0.0f);  // OutBack overshoots before settling
  StepFrames(6);
  EXPECT_FALSE(h.IsActive());
  EXPECT_TRUE(shown);
  EXPECT_EQ(panel.anchoredPosition.y, 0.0f);
}

TEST_F(TweenSetterTest, TheGetterIsReadWhenTheTweenStartsNotWhenItIsMade) {
  Panel& panel = CreateNode("popup").AddComponent<Panel>();
  panel.SlideY(100.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
  StepFrames(10);
  // Changed on frame 10, inside the 30-frame delay. The remaining 20 frames of delay and 30 of
  // motion cover half the way from 50 to 100, which is 75; a value read at creation would give 50.
  panel.anchoredPosition.y = 50.0f;
  StepFrames(20 + 30);
  EXPECT_NEAR(panel.anchoredPosition.y, 75.0f, 1e-3f);
}

TEST_F(TweenSetterTest, AColourTweenRunsAllFourChannelsAndRelativeAddsToEach) {
  Panel& panel = CreateNode("label").AddComponent<Panel>();
  Ref<Panel> ref(panel);
  panel.colour = Vec4(1.0f, 1.0f, 1.0f, 0.5f);
  // The vector is an amount to add per channel: green and blue go from 1 to 0.3, alpha from 0.5 to
  // 1, and red stays at 1.
  Tweens::To(
      ref, [ref] { return ref->colour; }, [ref](const Vec4& c) { ref->colour = c; }, Vec4(0.0f, -0.7f, -0.7f, 0.5f),
      0.4f)
      .SetRelative();
  StepSeconds(0.5);
  EXPECT_NEAR(panel.colour.r, 1.0f, 1e-6f);
  EXPECT_NEAR(panel.colour.g, 0.3f, 1e-6f);
  EXPECT_NEAR(panel.colour.b, 0.3f, 1e-6f);
  EXPECT_NEAR(panel.colour.a, 1.0f, 1e-6f);
}

TEST_F(TweenSetterTest, AFillTweenOnAComponentTargetIsKilledWithThatComponent) {
  Panel& ring = CreateNode("ring").AddComponent<Panel>();
  Ref<Panel> ref(ring);
  // The last argument ties the tween to the component, which is how Kill finds it below.
  TweenHandle h = Tweens::Float(
                      0.0f, 1.0f, 1.0f, [ref](float v) { ref->fill = v; }, ring)
                      .SetEase(Ease::Linear);
  StepFrames(30);
  EXPECT_EQ(Tweens::Kill(ring), 1u);
  EXPECT_FALSE(h.IsActive());
  // Another 30 frames would have filled the ring to 1, so staying at 0.5 shows that the setter is
  // no longer called.
  StepFrames(30);
  EXPECT_NEAR(ring.fill, 0.5f, 1e-5f);
  EXPECT_EQ(Tweens::Kill(ring.GetNode()), 0u);  // the node is a different target
}

TEST_F(TweenSetterTest, AFreeStandingFloatTweenReportsEveryStepAndLandsOnItsEnd) {
  // Outside the range from 2 to 4, so it cannot be mistaken for a reported value.
  float value = -1.0f;
  int steps = 0;
  Tweens::Float(2.0f, 4.0f, 0.25f, [&](float v) {
    value = v;
    ++steps;
  });
  StepSeconds(0.5);
  EXPECT_EQ(value, 4.0f);
  // 0.25 s is 15 frames: one call for each, none when the tween is made and none in the 15 frames
  // after its end.
  EXPECT_EQ(steps, 15);
}

}  // namespace
