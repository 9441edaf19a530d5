/*
 * Steps a session in a tight loop with a fixed frame length and times the frames apart from the
 * whole loop. RunHeadless counts frames and derives simulated time from that count; at each
 * simulated minute it can hand the figures to ProgressLine, which reads the game's state through
 * the session's probe. The finished RunFigures then go to StatsLine, which makes one line of JSON
 * of them. The session must already be running, or the loop ends before its first frame.
 */
#include "app/runner/HeadlessRunner.h"

#include <chrono>
#include <cmath>

#include <nlohmann/json.hpp>

#include "app/runner/DrawCallEstimate.h"
#include "app/runner/GameSession.h"
#include "app/runner/StopSignal.h"
#include "engine/prefs/Prefs.h"

namespace isles {
namespace {
using Clock = std::chrono::steady_clock;

double SecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

std::string ClockText(double seconds) {
  // The small nudge keeps a value a rounding error short of a full second, such as 119.9999999,
  // from printing as 1:59 instead of 2:00.
  const long whole = static_cast<long>(std::floor(seconds + 1e-6));
  char text[32];
  if (whole >= 3600)
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", whole / 3600, whole / 60 % 60, whole % 60);
  else
    std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
  return text;
}

// Rounded to `decimals` places, dividing last so that 169.1 prints as 169.1.
double Round(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::round(value * scale) / scale;
}
}  // namespace

std::string ProgressLine(GameSession& session, double simulatedSeconds, double realtimeFactor) {
  engine::World& world = session.World();
  const StateProbe& probe = session.Probe();
  const std::optional<int> built = probe.Built(world);
  char text[160];
  // The c_str() pointers come from temporaries, which live until the whole call has finished.
  std::snprintf(text, sizeof text, "[%s] money %d, island %d, built %s, %.0fx real time",
                ClockText(simulatedSeconds).c_str(), probe.Money(world), probe.Island(world),
                built ? std::to_string(*built).c_str() : "-", realtimeFactor);
  return text;
}

RunFigures RunHeadless(GameSession& session, const HeadlessOptions& options, std::FILE* out) {
  RunFigures figures;
  // Rounding to the nearest frame keeps a quotient just below a whole number from costing a frame.
  // A target of 0 switches the frame limit off.
  const std::uint64_t targetFrames =
      options.seconds > 0.0 ? static_cast<std::uint64_t>(std::llround(options.seconds / GameSession::kFrameSeconds))
                            : 0;
  const std::uint64_t framesPerMinute = static_cast<std::uint64_t>(std::llround(60.0 / GameSession::kFrameSeconds));
  const Clock::time_point start = Clock::now();
  while (session.IsRunning() && !session.WantsQuit() && !StopRequested()) {
    if (targetFrames > 0 && figures.frames >= targetFrames) break;
    const Clock::time_point before = Clock::now();
    // Written ahead of the step, so the value is the time at the end of the frame about to run.
    if (!options.clockKey.empty())
      engine::Prefs::SetInt(
          options.clockKey,
          static_cast<int>(std::llround((figures.simulatedSeconds + GameSession::kFrameSeconds) * 1000.0)));
    if (options.beforeFrame) options.beforeFrame(GameSession::kFrameSeconds);
    session.Step(GameSession::kFrameSeconds);
    const Clock::time_point after = Clock::now();
    // The span covers the clock write and the beforeFrame callback as well as the step, but not
    // the progress printing below.
    figures.logicSeconds += SecondsBetween(before, after);
    ++figures.frames;
    // Multiplied from the frame count instead of summed, so rounding errors do not pile up over a
    // long run.
    figures.simulatedSeconds = static_cast<double>(figures.frames) * GameSession::kFrameSeconds;
    if (options.progress && out != nullptr && figures.frames % framesPerMinute == 0) {
      const double wall = SecondsBetween(start, after);
      std::fprintf(
          out, "%s\n",
          ProgressLine(session, figures.simulatedSeconds, wall > 0.0 ? figures.simulatedSeconds / wall : 0.0)
              .c_str());
      std::fflush(out);
    }
  }
  figures.wallSeconds = SecondsBetween(start, Clock::now());
  // The world is read only while the session still runs; otherwise the estimate stays 0.
  if (session.IsRunning()) figures.drawCalls = EstimateDrawCalls(session.World());
  return figures;
}

std::string StatsLine(const RunFigures& figures) {
  // The ordered type keeps the keys as listed here, where plain json would sort them.
  nlohmann::ordered_json stats = {
      {"realtime_factor", Round(figures.RealtimeFactor(), 1)},
      {"logic_us_per_frame", Round(figures.LogicMicrosPerFrame(), 2)},
      {"estimated_draw_calls", figures.drawCalls},
      {"frames", figures.frames},
  };
  return nlohmann::ordered_json{{"stats", stats}}.dump();
}

}  // namespace isles
