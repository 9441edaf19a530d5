#pragma once
// OfflineCatchUp: plays out the time the game was closed. At start, the time away is the wall clock now
// minus the time the save recorded for its last frame (GameSession::RecordedClockAtStart), clamped: nothing
// when the clock went backwards or the gap is under kMinimumAwaySeconds, at most the cap. The world then
// runs that long with nobody at the controls, one GameSession::kFrameSeconds frame after another, exactly
// as play steps it (fixed steps included), as fast as the machine allows.
//
// While it runs, the frame commits record a clock of simulated time that ends at "now": a kill during the
// catch-up loses at most a frame, and the next start plays out only what is left. Finish() (or the
// destructor) hands the recording back to the real clock and tells what happened, from a tally of the world
// before and after.
//
//   if (auto seconds = OfflineCatchUp::SecondsToPlay(session, settings)) {
//     OfflineCatchUp catchUp(session, *seconds);
//     while (catchUp.Run(0.25)) DrawProgress(catchUp.PlayedSeconds(), catchUp.PlannedSeconds());
//     const OfflineSummary summary = catchUp.Finish();
//   }
#include <cstdint>
#include <optional>
#include <string>

#include "app/runner/OfflineTally.h"

namespace isles {

class GameSession;

inline constexpr double kMinimumAwaySeconds = 60.0;

struct OfflineSettings {
  bool enabled = true;               // --no-offline and the settings switch turn it off
  std::optional<double> capMinutes;  // --offline-cap; else the player's setting or the tuning value
};

// The seconds of a time away to play out, or nullopt for none (see the header comment). Pure.
std::optional<double> AwaySecondsToPlay(std::optional<std::int64_t> recordedMs, std::int64_t nowMs,
                                        double capSeconds);

class OfflineCatchUp {
 public:
  // The time away to play out on the session's save, or nullopt: what the settings say (the command line's
  // over the save's, read from the running world) applied to the recorded and the current time.
  static std::optional<double> SecondsToPlay(GameSession& session, const OfflineSettings& settings);

  // Begins: the commits record simulated time from here on. `seconds` > 0.
  OfflineCatchUp(GameSession& session, double seconds);
  ~OfflineCatchUp();
  OfflineCatchUp(const OfflineCatchUp&) = delete;
  OfflineCatchUp& operator=(const OfflineCatchUp&) = delete;

  // Plays frames until none are left or `wallSeconds` of real time have passed (at least one frame).
  // False once none are left.
  bool Run(double wallSeconds);
  // Gives up the rest: nothing more is played.
  void Skip() {
    skipped_ = framesDone_ < framesPlanned_;
    framesPlanned_ = framesDone_;
  }
  bool Done() const { return framesDone_ >= framesPlanned_; }
  double PlayedSeconds() const;
  double PlannedSeconds() const { return plannedSeconds_; }

  // Ends the catch-up and compares the world with how it was at the start. Once; later calls repeat it.
  const OfflineSummary& Finish();
  // The run ends in the middle (the window closed, Ctrl-C): compares as Finish does, then quits the session
  // while its save still records simulated time, so that the next start plays out the rest.
  const OfflineSummary& Interrupt();

 private:
  // The world's first frames start its components, which load the save (sites paid off stand again,
  // containers refill): the tally to compare with is taken once they have run.
  static constexpr std::uint64_t kSettleFrames = 2;
  void TallyOnceSettled();
  void Summarize();
  std::int64_t ClockAt(std::uint64_t frames) const;

  GameSession& session_;
  double plannedSeconds_ = 0.0;
  std::uint64_t framesPlanned_ = 0, framesDone_ = 0;
  std::int64_t originMs_ = 0;  // the recorded time that goes with the world as it was at the start
  bool skipped_ = false;
  std::optional<WorldTally> before_;
  std::optional<OfflineSummary> summary_;
};

// "1 h 12 min", "45 min", "30 s": a time away as the player reads it (whole minutes from a minute on).
std::string AwayText(double seconds);
// "While you were away… 1 h 12 min of 2 h"
std::string AwayProgressText(double playedSeconds, double plannedSeconds);
// {"offline": {"seconds": ..., "planned_seconds": ..., "skipped": ..., "made": {...}, "money_in_piles": ...,
//  "money_in_piles_gained": ..., "balance_gained": ..., "built": [...], "filled": [...]}}
std::string OfflineSummaryJson(const OfflineSummary& summary);

}  // namespace isles
