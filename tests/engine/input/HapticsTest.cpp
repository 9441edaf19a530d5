/*
 * Checks how the haptics switch, counters and event work together: while enabled, a pattern is
 * counted by kind and raised to subscribers; while disabled, it adds to the suppressed count and
 * nothing else. This state belongs to the world and is gone after a restart.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Haptics.h"
#include "tests/kit/WorldFixture.h"

namespace {

using engine::HapticPattern;
using engine::Haptics;

class HapticsTest : public testkit::WorldFixture {};

TEST_F(HapticsTest, PatternsAreCountedAndRaisedForTheFrontEnd) {
  Haptics& haptics = Haptics::Current();
  std::vector<HapticPattern> played;
  // The handler writes to a local vector by reference, so patterns may be raised only while this
  // test body runs.
  haptics.played.Subscribe([&](HapticPattern p) { played.push_back(p); });

  haptics.LightTap();
  haptics.LightTap();
  haptics.Failure();

  EXPECT_EQ(haptics.LightTapCount(), 2);
  EXPECT_EQ(haptics.FailureCount(), 1);
  EXPECT_EQ(played,
            (std::vector<HapticPattern>{HapticPattern::LightTap, HapticPattern::LightTap, HapticPattern::Failure}));
}

TEST_F(HapticsTest, WithTheSwitchOffNothingPlaysOrCounts) {
  Haptics& haptics = Haptics::Current();
  int raised = 0;
  haptics.played.Subscribe([&](HapticPattern) { ++raised; });
  haptics.SetEnabled(false);

  haptics.LightTap();
  haptics.Failure();

  EXPECT_EQ(haptics.LightTapCount(), 0);
  EXPECT_EQ(haptics.FailureCount(), 0);
  // Both kinds share this count: one tap and one failure make 2.
  EXPECT_EQ(haptics.SuppressedCount(), 2);
  EXPECT_EQ(raised, 0);

  haptics.SetEnabled(true);
  haptics.LightTap();
  // The tap made while disabled is not played later, so the count is 1.
  EXPECT_EQ(haptics.LightTapCount(), 1);
}

TEST_F(HapticsTest, CountsAndTheSwitchStartOverWithANewWorld) {
  Haptics::Current().LightTap();
  Haptics::Current().SetEnabled(false);
  RestartWorld();
  // Current is asked for again after the restart, so no reference to the earlier state is kept.
  EXPECT_EQ(Haptics::Current().LightTapCount(), 0);
  EXPECT_TRUE(Haptics::Current().IsEnabled());
}

}  // namespace
