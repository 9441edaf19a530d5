#pragma once
// The headless runner: the session stepped with fixed frames (GameSession::kFrameSeconds) as fast as the
// machine allows, a progress line per simulated minute, and the run's figures for the --stats line.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

namespace isles {

class GameSession;

struct HeadlessOptions {
  double seconds = 60.0;  // simulated; 0: until StopRequested() or the session wants to quit
  bool progress = true;   // the per-minute lines
  // When set, every frame stores the simulated play time in milliseconds under this key, in the same
  // commit as the frame's own writes: save-reliability drills read it to measure what a cut lost.
  std::string clockKey;
  // Called before every frame with its length (the autoplay bot steers here).
  std::function<void(float)> beforeFrame;
};

struct RunFigures {
  std::uint64_t frames = 0;
  double simulatedSeconds = 0.0;
  double wallSeconds = 0.0;   // the whole loop
  double logicSeconds = 0.0;  // inside the session's frames only
  int drawCalls = 0;          // of the last frame, estimated (no shadow passes, no UI overlay)

  double RealtimeFactor() const { return wallSeconds > 0.0 ? simulatedSeconds / wallSeconds : 0.0; }
  double LogicMicrosPerFrame() const { return frames > 0 ? logicSeconds * 1e6 / static_cast<double>(frames) : 0.0; }
};

RunFigures RunHeadless(GameSession& session, const HeadlessOptions& options, std::FILE* out);

// "[2:00] money 30, island 1, built -, 812x real time"
std::string ProgressLine(GameSession& session, double simulatedSeconds, double realtimeFactor);
// {"stats": {"realtime_factor": ..., "logic_us_per_frame": ..., "estimated_draw_calls": ..., "frames": ...}}
std::string StatsLine(const RunFigures& figures);

}  // namespace isles
