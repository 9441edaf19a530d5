// Timing of tweens: duration, default easing, delays, relative values, time scale, loops, completion order.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneNode.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "tests/kit/WorldFixture.h"

namespace {

using engine::Ease;
using engine::TweenHandle;
using engine::Vec3;
namespace Tweens = engine::Tweens;

// Steps the world in whole frames of 1/60 s, so the durations in the tests turn into frame counts:
// 0.5 s is 30 frames.
class TweenTimingTest : public testkit::WorldFixture {
 protected:
  // Frames stepped until `h` is no longer active (0 when it already is not), at most `limit`.
  int FramesUntilDone(TweenHandle h, int limit = 1000) {
    // The limit ends the loop for a tween that does not finish, such as one under time scale 0.
    // The result is then `limit`, and only IsActive() tells whether the tween is still running.
    int frames = 0;
    while (h.IsActive() && frames < limit) {
      StepFrame();
      ++frames;
    }
    return frames;
  }
};

TEST_F(TweenTimingTest, AMoveEndsExactlyOnItsValueWhenItsDurationHasPassed) {
  auto& node = CreateNode("n");
  node.SetLocalPosition(Vec3(1, 2, 3));
  TweenHandle h = Tweens::MoveLocal(node, Vec3(4, -1, 0.3f), 0.5f);
  // One frame short of the 30 that make 0.5 s, so a tween that finishes early fails here.
  StepFrames(29);
  EXPECT_TRUE(h.IsActive());
  EXPECT_NE(node.GetLocalPosition(), Vec3(4, -1, 0.3f));
  StepFrame();
  EXPECT_FALSE(h.IsActive());
  // Compared exactly, without a tolerance: the last step has to land on the end value itself, not
  // on an interpolated value that misses 0.3 by a rounding error.
  EXPECT_EQ(node.GetLocalPosition(), Vec3(4, -1, 0.3f));
}

TEST_F(TweenTimingTest, ATweenWithoutANamedEasingFollowsOutQuad) {
  auto& node = CreateNode("n");
  Tweens::MoveLocal(node, Vec3(4, 0, 0), 1.0f);
  StepFrames(30);  // half the time: OutQuad(0.5) = 0.75
  EXPECT_NEAR(node.GetLocalPosition().x, 3.0f, 1e-4f);
}

TEST_F(TweenTimingTest, TheNamedEasingShapesTheWay) {
  auto& node = CreateNode("n");
  Tweens::MoveLocal(node, Vec3(4, 0, 0), 1.0f).SetEase(Ease::InCubic);
  StepFrames(30);
  // 4 * 0.5^3 = 0.5, against 3 with the default easing.
  EXPECT_NEAR(node.GetLocalPosition().x, 0.5f, 1e-4f);
}

TEST_F(TweenTimingTest, ADelayedTweenReadsItsStartValueWhenTheDelayEnds) {
  auto& node = CreateNode("n");
  Tweens::MoveLocal(node, Vec3(10, 0, 0), 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
  StepFrames(15);
  EXPECT_EQ(node.GetLocalPosition(), Vec3(0));
  node.SetLocalPosition(Vec3(6, 0, 0));  // moved by something else during the delay
  StepFrames(15 + 30);                   // delay over, then half the duration
  // The way starts at 6, not at the 0 the node had at creation: 6 + (10 - 6) * 0.5 = 8. A start
  // value read too early would give 5.
  EXPECT_NEAR(node.GetLocalPosition().x, 8.0f, 1e-4f);
  StepFrames(30);
  EXPECT_EQ(node.GetLocalPosition(), Vec3(10, 0, 0));
}

TEST_F(TweenTimingTest, ARelativeEndValueIsAddedToTheValueAtStart) {
  auto& node = CreateNode("n");
  node.SetLocalPosition(Vec3(1, 2, 3));
  Tweens::MoveLocal(node, Vec3(0, 1.5f, 0), 0.2f).SetRelative().SetDelay(0.1f);
  StepFrame();
  node.SetLocalPosition(Vec3(5, 5, 5));
  StepSeconds(0.4);
  // (5, 5, 5) + (0, 1.5, 0). The position at creation would have led to (1, 3.5, 3). The 0.4 s
  // cover the rest of the delay and the 0.2 s of the tween.
  EXPECT_EQ(node.GetLocalPosition(), Vec3(5, 6.5f, 5));
}

TEST_F(TweenTimingTest, ATweenOfZeroDurationLandsAtItsFirstStep) {
  auto& node = CreateNode("n");
  bool completed = false;
  // A duration of 0 allows no fraction of elapsed time over duration, so the step has to go
  // straight to the end value and still report completion.
  Tweens::ScaleTo(node, 0.0f, 0.0f).OnComplete([&] { completed = true; });
  StepFrame();
  EXPECT_TRUE(completed);
  EXPECT_EQ(node.GetLocalScale(), Vec3(0));
}

struct TimeScaleCase {
  float timeScale;
  bool unscaled;
  int expectedFrames;  // frames of 1/60 s a 0.5 s tween takes; -1: still running after 2 s
};

TEST_F(TweenTimingTest, OnlyScaledTweensFollowTheTimeScale) {
  // At scale 2 the 0.5 s pass in 15 frames, at 0.5 in 60, and at 0 they do not pass. Unscaled
  // tweens need 30 frames at each scale.
  const TimeScaleCase cases[] = {{1.0f, false, 30}, {0.0f, false, -1}, {0.0f, true, 30},
                                 {2.0f, false, 15}, {2.0f, true, 30},  {0.5f, false, 60}};
  for (const TimeScaleCase& c : cases) {
    // The time scale is global, so each case sets its own before it creates its tween.
    engine::Time::SetTimeScale(c.timeScale);
    auto& node = CreateNode("n");
    TweenHandle h = Tweens::MoveLocal(node, Vec3(1, 0, 0), 0.5f).SetUnscaledTime(c.unscaled);
    const int frames = FramesUntilDone(h, 120);
    if (c.expectedFrames < 0) {
      EXPECT_TRUE(h.IsActive()) << "scale " << c.timeScale;
      EXPECT_EQ(node.GetLocalPosition(), Vec3(0)) << "scale " << c.timeScale;
      // The halted tween would otherwise live on and move again once a later case sets a scale
      // above 0.
      h.Kill();
    } else {
      EXPECT_EQ(frames, c.expectedFrames) << "scale " << c.timeScale << " unscaled " << c.unscaled;
      EXPECT_EQ(node.GetLocalPosition(), Vec3(1, 0, 0));
    }
  }
}

TEST_F(TweenTimingTest, SwitchingToUnscaledTimeKeepsTheTimeAlreadyRun) {
  auto& node = CreateNode("n");
  TweenHandle h = Tweens::MoveLocal(node, Vec3(1, 0, 0), 1.0f);
  StepFrames(30);
  engine::Time::SetTimeScale(0.0f);
  h.SetUnscaledTime();
  // 30 of the 60 frames ran before the switch. Starting over would take 60, and staying on scaled
  // time would run into the limit.
  EXPECT_EQ(FramesUntilDone(h), 30);
}

TEST_F(TweenTimingTest, TweensCompleteInTimeOrderAndInStartOrderWithinAFrame) {
  auto& node = CreateNode("n");
  std::vector<std::string> order;
  // Two pairs of equal duration, started interleaved: time decides between the pairs, start order
  // within each. The float tween is given no node, so the order has to hold across different
  // targets.
  Tweens::MoveLocalX(node, 1, 0.5f).OnComplete([&] { order.push_back("a 0.5"); });
  Tweens::MoveLocalY(node, 1, 0.2f).OnComplete([&] { order.push_back("b 0.2"); });
  Tweens::Float(0.0f, 1.0f, 0.5f, [](float) {}).OnComplete([&] { order.push_back("c 0.5"); });
  Tweens::ScaleTo(node, 2.0f, 0.2f).OnComplete([&] { order.push_back("d 0.2"); });
  StepSeconds(1.0);
  EXPECT_EQ(order, (std::vector<std::string>{"b 0.2", "d 0.2", "a 0.5", "c 0.5"}));
}

TEST_F(TweenTimingTest, KillingStopsWhereTheTweenIsWithoutItsCallback) {
  auto& node = CreateNode("n");
  bool completed = false;
  TweenHandle h = Tweens::MoveLocal(node, Vec3(2, 0, 0), 1.0f).OnComplete([&] { completed = true; });
  StepFrames(30);
  // Taken before the kill, so that movement in the second that follows would show up as a
  // difference.
  const Vec3 where = node.GetLocalPosition();
  h.Kill();
  StepSeconds(1.0);
  EXPECT_FALSE(h.IsActive());
  EXPECT_FALSE(completed);
  EXPECT_EQ(node.GetLocalPosition(), where);
}

TEST_F(TweenTimingTest, KillingWithCompletionJumpsToTheEndAndRunsTheCallbackOnce) {
  auto& node = CreateNode("n");
  int completed = 0;
  TweenHandle h =
      Tweens::MoveLocal(node, Vec3(1, 0, 0), 1.0f).SetRelative().SetDelay(0.5f).OnComplete([&] { ++completed; });
  node.SetLocalPosition(Vec3(0, 3, 0));
  h.Kill(true);  // still in its delay: starts from the present value first
  // The tween has ended by now, so this call must neither move the node nor count a second
  // completion.
  h.Kill(true);
  StepSeconds(2.0);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(node.GetLocalPosition(), Vec3(1, 3, 0));
}

TEST_F(TweenTimingTest, AYoyoOfTwoCyclesComesBackToItsStartAndCompletesOnce) {
  auto& node = CreateNode("n");
  int completed = 0;
  TweenHandle h = Tweens::MoveLocalY(node, 1.0f, 0.25f)
                      .SetEase(Ease::Linear)
                      .SetLoops(2, engine::LoopType::Yoyo)
                      .OnComplete([&] { ++completed; });
  StepFrames(15);
  EXPECT_NEAR(node.GetLocalPosition().y, 1.0f, 1e-5f);
  StepFrames(8);
  // Eight frames into the way back: 1 - 8/15 = 7/15. Completion waits for both cycles, so it is
  // due 7 frames later and not at the top.
  EXPECT_NEAR(node.GetLocalPosition().y, 7.0f / 15.0f, 1e-4f);
  EXPECT_EQ(FramesUntilDone(h), 7);
  EXPECT_EQ(node.GetLocalPosition().y, 0.0f);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTimingTest, AnEndlessLoopRunsUntilKilled) {
  auto& node = CreateNode("arrow");
  bool completed = false;
  TweenHandle h =
      Tweens::MoveLocalY(node, 0.5f, 0.4f).SetRelative().SetLoops(-1, engine::LoopType::Yoyo).OnComplete([&] {
        completed = true;
      });
  StepSeconds(10.0);
  EXPECT_TRUE(h.IsActive());
  // Kills by node instead of by handle, after 25 cycles of 0.4 s. The callback stays silent, as
  // with a plain Kill() on the handle.
  Tweens::Kill(node);
  EXPECT_FALSE(h.IsActive());
  EXPECT_FALSE(completed);
}

}  // namespace
