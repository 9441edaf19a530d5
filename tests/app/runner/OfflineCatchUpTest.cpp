// Playing out the time the game was closed: how long, on which clock, and what a start after a cut finds.
#include "app/runner/OfflineCatchUp.h"

#include <cstdint>
#include <optional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/runner/GameSession.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsFrameSystem.h"
#include "game/ui/OfflineProgressSettings.h"
#include "tests/app/runner/RunnerTestSupport.h"
#include "tests/app/runner/RunnerTestTypes.h"

namespace isles {
namespace {

// Clock values in these tests are milliseconds, while caps and the time to play are seconds.
constexpr std::int64_t kMinute = 60'000;
constexpr std::int64_t kClosedAt = 1'800'000'000'000;

// An empty `recorded` stands for a save without a stored time, and an empty `expected` means that
// nothing is to be played out, which is not the same as zero seconds.
struct AwayCase {
  const char* what;
  std::optional<std::int64_t> recorded;
  std::int64_t now;
  double capSeconds;
  std::optional<double> expected;
};

class AwaySeconds : public ::testing::TestWithParam<AwayCase> {};

TEST_P(AwaySeconds, AreTheGapClampedToTheCap) {
  const AwayCase& c = GetParam();
  EXPECT_EQ(AwaySecondsToPlay(c.recorded, c.now, c.capSeconds), c.expected) << c.what;
}

// The edge lies at exactly one minute: 59,999 ms give nothing and 60,000 ms give 60 s. A week is
// 604,800 s and is cut to the cap of 7200. A cap of zero turns the catch-up off instead of lifting
// the limit.
INSTANTIATE_TEST_SUITE_P(
    Gaps, AwaySeconds,
    ::testing::Values(AwayCase{"never recorded", std::nullopt, kClosedAt, 7200.0, std::nullopt},
                      AwayCase{"clock went back", kClosedAt, kClosedAt - 10 * kMinute, 7200.0, std::nullopt},
                      AwayCase{"under a minute", kClosedAt, kClosedAt + kMinute - 1, 7200.0, std::nullopt},
                      AwayCase{"a minute", kClosedAt, kClosedAt + kMinute, 7200.0, 60.0},
                      AwayCase{"an hour", kClosedAt, kClosedAt + 60 * kMinute, 7200.0, 3600.0},
                      AwayCase{"a week", kClosedAt, kClosedAt + 7 * 24 * 60 * kMinute, 7200.0, 7200.0},
                      AwayCase{"no cap", kClosedAt, kClosedAt + 60 * kMinute, 0.0, std::nullopt}));

// Parts of a unit are dropped, not rounded: 45 min 59 s reads as 45 min. 4320 s are 72 minutes, so
// they read as 1 h 12 min, while a round 7200 s shows no minutes at all.
TEST(AwayTexts, ReadAsThePlayerReadsATimeAway) {
  EXPECT_EQ(AwayText(30.4), "30 s");
  EXPECT_EQ(AwayText(60.0), "1 min");
  EXPECT_EQ(AwayText(45 * 60 + 59), "45 min");
  EXPECT_EQ(AwayText(7200.0), "2 h");
  EXPECT_EQ(AwayText(4320.0), "1 h 12 min");
  EXPECT_EQ(AwayProgressText(4320.0, 7200.0), "While you were away\u2026 1 h 12 min of 2 h");
}

// A session on the runner arena whose wall clock the test sets.
class OfflineCatchUpTest : public ::testing::Test {
 protected:
  OfflineCatchUpTest() { runner_test::UseRunnerTestTypes(); }

  // The clock reads now_ at each call, so a test can move the time while a session is running.
  // Every session gets the same save path, which is how a later one finds what an earlier one
  // stored.
  SessionOptions Options() {
    SessionOptions options = runner_test::ArenaOptions(scratch_.Path() / "save.db");
    options.wallClock = [this] { return now_; };
    return options;
  }
  // A first run that closes at kClosedAt.
  void PlayAndClose() {
    // The clock stands still over the ten steps, so the time stored is kClosedAt to the
    // millisecond. The session is destroyed on return, before a test opens the same save again.
    now_ = kClosedAt;
    GameSession session(Options());
    ASSERT_TRUE(session.Start().ok);
    for (int i = 0; i < 10; ++i) session.Step(GameSession::kFrameSeconds);
  }
  // Needs no session object, but the tests call it while one is running on the save.
  static std::optional<std::int64_t> Recorded() {
    return engine::PrefsFrameSystem::ReadWallClock(kLastFrameClockKey);
  }

  runner_test::ScratchFolder scratch_;
  std::int64_t now_ = kClosedAt;
};

TEST_F(OfflineCatchUpTest, TheNextStartFindsTheTimeTheSaveWasClosed) {
  PlayAndClose();
  now_ = kClosedAt + 180 * kMinute;
  GameSession session(Options());
  ASSERT_TRUE(session.Start().ok);
  EXPECT_EQ(session.RecordedClockAtStart(), kClosedAt);
  // The gap is 180 minutes, or 10,800 s, so each cap below is what decides the result: 7200 s by
  // default, 30 minutes from the options, then 60 minutes from the player's settings.
  EXPECT_EQ(OfflineCatchUp::SecondsToPlay(session, {}), 7200.0) << "the tuned cap of two hours";
  EXPECT_EQ(OfflineCatchUp::SecondsToPlay(session, {true, 30.0}), 1800.0) << "--offline-cap 30";
  EXPECT_EQ(OfflineCatchUp::SecondsToPlay(session, {false, std::nullopt}), std::nullopt) << "--no-offline";
  // Changed after the checks on the options, since the setting stays in force for the calls that
  // follow.
  OfflineProgressSettings::SetCapMinutes(60);
  EXPECT_EQ(OfflineCatchUp::SecondsToPlay(session, {}), 3600.0) << "the player's cap";
  OfflineProgressSettings::SetEnabled(false);
  EXPECT_EQ(OfflineCatchUp::SecondsToPlay(session, {}), std::nullopt) << "the player's switch";
}

TEST_F(OfflineCatchUpTest, PlaysEveryFrameOfTheTimeAwayAndEndsRecordingTheRealClock) {
  PlayAndClose();
  now_ = kClosedAt + 5 * kMinute;
  GameSession session(Options());
  ASSERT_TRUE(session.Start().ok);
  const std::optional<double> seconds = OfflineCatchUp::SecondsToPlay(session, {});
  ASSERT_EQ(seconds, 300.0);
  OfflineCatchUp catchUp(session, *seconds);
  while (catchUp.Run(1.0)) {
  }
  // 300 s at 60 frames a second are 18,000 frames, so no frame is left out or lengthened to catch
  // up faster.
  EXPECT_EQ(session.Frames(), 18000u);
  ASSERT_TRUE(Recorded());
  EXPECT_LE(*Recorded(), now_) << "simulated time ends at now";
  EXPECT_GE(*Recorded(), now_ - engine::PrefsFrameSystem::kIdleRecordMs);
  const OfflineSummary& summary = catchUp.Finish();
  // The planned time is compared exactly with the time played, but with 300 only to within a
  // millisecond.
  EXPECT_EQ(summary.seconds, summary.plannedSeconds);
  EXPECT_NEAR(summary.seconds, 300.0, 1e-3);
  EXPECT_FALSE(summary.skipped);

  // Forty seconds are well past the interval at which idle frames store the time, so a single step
  // is enough to store the new one.
  now_ += 40'000;
  session.Step(GameSession::kFrameSeconds);
  EXPECT_EQ(Recorded(), now_) << "the real clock again";
}

// A kill loses at most a frame: the save's time goes with its state, so the next start plays out the rest.
TEST_F(OfflineCatchUpTest, RecordsSimulatedTimeSoThatAStartAfterACutPlaysOutWhatIsLeft) {
  PlayAndClose();
  now_ = kClosedAt + 10 * kMinute;
  std::optional<std::int64_t> cutAt;
  {
    GameSession session(Options());
    ASSERT_TRUE(session.Start().ok);
    // The loop below ends because Run makes progress even when it is given 0.0, so the test can
    // stop close to 240 s.
    OfflineCatchUp catchUp(session, 600.0);
    while (catchUp.PlayedSeconds() < 240.0) catchUp.Run(0.0);
    // Adding 0.5 before the cast rounds to the nearest millisecond, since the cast alone cuts the
    // fraction off.
    const std::int64_t simulated = kClosedAt + static_cast<std::int64_t>(catchUp.PlayedSeconds() * 1000.0 + 0.5);
    // Frames that write nothing record the time once a second at most.
    ASSERT_TRUE(Recorded());
    EXPECT_LE(*Recorded(), simulated);
    EXPECT_GE(*Recorded(), simulated - engine::PrefsFrameSystem::kIdleRecordMs);
    // Interrupt closes the session itself and stores the exact time reached, not one up to a
    // second old. That is why the next start can be compared with cutAt for equality.
    catchUp.Interrupt();
    EXPECT_FALSE(session.IsRunning());
    // Taken inside the block because catchUp ends with it. The session ends there too, so the save
    // is closed before the next one opens it.
    cutAt = kClosedAt + static_cast<std::int64_t>(catchUp.PlayedSeconds() * 1000.0 + 0.5);
  }
  GameSession next(Options());
  ASSERT_TRUE(next.Start().ok);
  EXPECT_EQ(next.RecordedClockAtStart(), cutAt);
  const std::optional<double> left = OfflineCatchUp::SecondsToPlay(next, {});
  ASSERT_TRUE(left);
  EXPECT_NEAR(*left, static_cast<double>(now_ - *cutAt) / 1000.0, 1e-9);
  // At least 240 of the 600 s were played, so at most 360 are left, and the limit of 361 allows a
  // second of slack.
  EXPECT_LT(*left, 600.0 - 239.0);
}

TEST_F(OfflineCatchUpTest, SkippingEndsItWhereItIsAndTheSummarySaysSo) {
  PlayAndClose();
  now_ = kClosedAt + 60 * kMinute;
  GameSession session(Options());
  ASSERT_TRUE(session.Start().ok);
  OfflineCatchUp catchUp(session, 3600.0);
  // Plays a little first, so that the skip falls in the middle of the catch-up.
  catchUp.Run(0.0);
  catchUp.Skip();
  EXPECT_TRUE(catchUp.Done());
  EXPECT_FALSE(catchUp.Run(1.0));
  // Counted before Finish, to show that finishing a skipped catch-up plays no more frames.
  const std::uint64_t frames = session.Frames();
  const OfflineSummary& summary = catchUp.Finish();
  EXPECT_TRUE(summary.skipped);
  EXPECT_LT(summary.seconds, 3600.0);
  EXPECT_NEAR(summary.plannedSeconds, 3600.0, 1e-3);
  EXPECT_EQ(session.Frames(), frames);

  const nlohmann::json line = nlohmann::json::parse(OfflineSummaryJson(summary));
  EXPECT_EQ(line["offline"]["skipped"], true);
  // Exact here, although the summary's own figure need only be within a millisecond of 3600.
  EXPECT_EQ(line["offline"]["planned_seconds"], 3600.0);
  EXPECT_TRUE(line["offline"]["made"].is_object());
}

}  // namespace
}  // namespace isles
