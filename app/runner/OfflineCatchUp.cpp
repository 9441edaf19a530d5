/*
 * Turns the gap between a save's recorded time and the wall clock into simulated play and reports
 * what changed. SecondsToPlay decides on the length, the constructor fixes the frame count and
 * puts the session on a clock driven by framesDone_, and repeated Run calls step the session.
 * Finish or Interrupt then compares the starting tally with one from the end; whichever comes
 * first fills summary_, which marks the catch-up as over. The session must outlive this object,
 * which holds it by reference.
 */
#include "app/runner/OfflineCatchUp.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <nlohmann/json.hpp>

#include "app/runner/GameSession.h"
#include "engine/core/Assert.h"
#include "engine/core/World.h"
#include "game/ui/OfflineProgressSettings.h"

namespace isles {

std::optional<double> AwaySecondsToPlay(std::optional<std::int64_t> recordedMs, std::int64_t nowMs,
                                        double capSeconds) {
  // Written as a negation so that a NaN cap is refused along with zero and negative ones.
  if (!recordedMs || nowMs <= *recordedMs || !(capSeconds > 0.0)) return std::nullopt;
  const double away = static_cast<double>(nowMs - *recordedMs) / 1000.0;
  // The minimum applies to the real gap, before the cap: two hours away with a cap of 30 s still
  // gives 30.
  if (away < kMinimumAwaySeconds) return std::nullopt;
  return std::min(away, capSeconds);
}

std::optional<double> OfflineCatchUp::SecondsToPlay(GameSession& session, const OfflineSettings& settings) {
  if (!settings.enabled || !session.IsRunning() || !OfflineProgressSettings::Enabled()) return std::nullopt;
  // A cap in the settings wins even when it is 0, which then means that nothing is played.
  const double capMinutes =
      settings.capMinutes ? *settings.capMinutes : static_cast<double>(OfflineProgressSettings::CapMinutes());
  return AwaySecondsToPlay(session.RecordedClockAtStart(), session.WallClockNow(), capMinutes * 60.0);
}

OfflineCatchUp::OfflineCatchUp(GameSession& session, double seconds) : session_(session) {
  ENGINE_ASSERT(session.IsRunning() && seconds > 0.0, "OfflineCatchUp needs a running world and a time away");
  framesPlanned_ = static_cast<std::uint64_t>(std::llround(seconds / GameSession::kFrameSeconds));
  // Taken back from the whole frames, so that PlayedSeconds() can reach exactly this value.
  plannedSeconds_ = static_cast<double>(framesPlanned_) * GameSession::kFrameSeconds;
  // Chosen so that the last planned frame lands on the present: with 7200 s planned, the clock
  // starts 7,200,000 ms ago. If the cap shortened the gap, the recorded time jumps over the part
  // beyond it.
  originMs_ = session.WallClockNow() - ClockAt(framesPlanned_);
  TallyOnceSettled();
  session_.UseRecordedClock([this] { return originMs_ + ClockAt(framesDone_); });
  // Nobody watches: no camera, billboard or layout work until it ends.
  session_.World().SetPresenting(false);
}

OfflineCatchUp::~OfflineCatchUp() {
  // With a summary the clock has already been given back. The rest serves an object destroyed
  // without Finish or Interrupt, whose clock callback would otherwise keep using a dead `this`.
  if (summary_) return;
  session_.UseRecordedClock({});
  if (session_.IsRunning()) session_.World().SetPresenting(true);
}

std::int64_t OfflineCatchUp::ClockAt(std::uint64_t frames) const {
  return std::llround(static_cast<double>(frames) * GameSession::kFrameSeconds * 1000.0);
}

double OfflineCatchUp::PlayedSeconds() const {
  return static_cast<double>(framesDone_) * GameSession::kFrameSeconds;
}

bool OfflineCatchUp::Run(double wallSeconds) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point until =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(wallSeconds));
  // The clock is read every few frames only: a frame is a few microseconds.
  constexpr std::uint64_t kFramesPerClockRead = 32;
  while (!Done() && session_.IsRunning()) {
    session_.Step(GameSession::kFrameSeconds);
    ++framesDone_;
    TallyOnceSettled();
    // Tested after the step and at multiples of 32, so even a budget of zero plays up to 32
    // frames.
    if (framesDone_ % kFramesPerClockRead == 0 && Clock::now() >= until) break;
  }
  return !Done() && session_.IsRunning();
}

void OfflineCatchUp::TallyOnceSettled() {
  // Once taken, the starting tally is never replaced, so calling this after each frame is cheap.
  if (before_ || !session_.IsRunning() || session_.Frames() < kSettleFrames) return;
  before_ = TallyWorld(session_.World());
}

const OfflineSummary& OfflineCatchUp::Finish() {
  if (summary_) return *summary_;
  Summarize();
  session_.UseRecordedClock({});
  if (session_.IsRunning()) session_.World().SetPresenting(true);
  return *summary_;
}

const OfflineSummary& OfflineCatchUp::Interrupt() {
  if (summary_) return *summary_;
  Summarize();
  // The order matters: the tally needs a running world, so it comes before Quit, and the simulated
  // clock goes last, since a save stamped with real time would lose the unplayed rest.
  session_.Quit();
  session_.UseRecordedClock({});
  return *summary_;
}

void OfflineCatchUp::Summarize() {
  TallyOnceSettled();
  // Without a starting tally or a running world the gains stay empty, but the times below are
  // still filled in. A tally first taken just above equals the end tally, so it yields no gains.
  OfflineSummary summary =
      session_.IsRunning() && before_ ? Compare(*before_, TallyWorld(session_.World())) : OfflineSummary{};
  summary.seconds = PlayedSeconds();
  // The length planned at the start, which Skip leaves alone when it lowers framesPlanned_.
  summary.plannedSeconds = plannedSeconds_;
  summary.skipped = skipped_;
  summary_ = std::move(summary);
}

std::string AwayText(double seconds) {
  const long whole = static_cast<long>(std::floor(std::max(0.0, seconds) + 1e-6));
  if (whole < 60) return std::to_string(whole) + " s";
  // Leftover seconds are dropped: 4350 s gives 1 hour and 12 minutes.
  const long hours = whole / 3600, minutes = whole / 60 % 60;
  if (hours == 0) return std::to_string(minutes) + " min";
  std::string text = std::to_string(hours) + " h";
  if (minutes > 0) text += " " + std::to_string(minutes) + " min";
  return text;
}

std::string AwayProgressText(double playedSeconds, double plannedSeconds) {
  return "While you were away\u2026 " + AwayText(playedSeconds) + " of " + AwayText(plannedSeconds);
}

std::string OfflineSummaryJson(const OfflineSummary& summary) {
  // Made an object explicitly, so that an empty result prints as {} and not as null.
  nlohmann::ordered_json made = nlohmann::ordered_json::object();
  for (const auto& [kind, count] : summary.made) made[kind] = count;
  const nlohmann::ordered_json offline = {
      {"seconds", std::round(summary.seconds * 1000.0) / 1000.0},
      {"planned_seconds", std::round(summary.plannedSeconds * 1000.0) / 1000.0},
      {"skipped", summary.skipped},
      {"made", made},
      {"money_in_piles", summary.pileMoney},
      {"money_in_piles_gained", summary.pileMoneyGained},
      {"balance_gained", summary.balanceGained},
      {"built", summary.built},
      {"filled", summary.filled},
  };
  return nlohmann::ordered_json{{"offline", offline}}.dump();
}

}  // namespace isles
