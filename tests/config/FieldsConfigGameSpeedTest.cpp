// FieldsConfig sets the world's time scale to gameSpeed every frame; unscaled waits and tweens ignore it.
#include <gtest/gtest.h>

#include "config/FieldsConfig.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"
#include "tests/kit/WorldFixture.h"

namespace configtest {
namespace {

using isles::FieldsConfig;

// Counts what has finished: a scaled wait, an unscaled wait, a scaled tween and an unscaled (popup) tween.
class Clockwork : public engine::Component {
 public:
  bool scaledWaitDone = false;
  bool realWaitDone = false;
  engine::TweenHandle scaledTween;
  engine::TweenHandle popupSlide;

  // Starts all four with the same length, so they can finish at different times only through the
  // clock they follow. The tweens share a node without a clash, as one moves it and the other
  // scales it.
  void Begin(float seconds) {
    StartRoutine(ScaledWait(seconds));
    StartRoutine(RealWait(seconds));
    scaledTween = engine::Tweens::MoveLocal(GetNode(), engine::Vec3(1, 0, 0), seconds);
    popupSlide = engine::Tweens::ScaleTo(GetNode(), 2.0f, seconds).SetUnscaledTime();
  }

 private:
  engine::Routine ScaledWait(float seconds) {
    co_await engine::Wait::Seconds(seconds);
    scaledWaitDone = true;
  }
  engine::Routine RealWait(float seconds) {
    co_await engine::Wait::RealSeconds(seconds);
    realWaitDone = true;
  }
};

class FieldsConfigGameSpeedTest : public testkit::WorldFixture {
 protected:
  FieldsConfig& config = CreateNode("Config").AddComponent<FieldsConfig>();
  Clockwork& clock = CreateNode("Clock").AddComponent<Clockwork>();
};

TEST_F(FieldsConfigGameSpeedTest, GameSpeedTwoRunsScaledTimeTwiceAsFastAndLeavesUnscaledTimeAlone) {
  config.gameSpeed = 2.0f;
  // The scale is written during a frame, so one must pass before the waits and tweens start.
  StepFrame();
  EXPECT_EQ(engine::Time::TimeScale(), 2.0f);
  clock.Begin(1.0f);

  // At double speed 0.55 seconds count as 1.1 scaled seconds, past the length of 1, while the
  // unscaled ones have 0.45 still to go.
  StepSeconds(0.55);

  EXPECT_TRUE(clock.scaledWaitDone);
  EXPECT_FALSE(clock.scaledTween.IsActive());
  EXPECT_FALSE(clock.realWaitDone);
  EXPECT_TRUE(clock.popupSlide.IsActive()) << "popup slides run on unscaled time";

  // Brings real time to 1.05 seconds, just past the end of the unscaled wait and tween.
  StepSeconds(0.5);
  EXPECT_TRUE(clock.realWaitDone);
  EXPECT_FALSE(clock.popupSlide.IsActive());
}

TEST_F(FieldsConfigGameSpeedTest, TheTimeScaleFollowsGameSpeedEveryFrame) {
  StepFrame();
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);

  // gameSpeed is still at its default of 1, which is what the next frame writes back over this.
  engine::Time::SetTimeScale(0.25f);
  StepFrame();
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << "a change made elsewhere is overwritten at the next frame";

  config.gameSpeed = 0.5f;
  StepFrame();
  EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
}

}  // namespace
}  // namespace configtest
