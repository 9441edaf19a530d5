#pragma once
// ReplayPlayer: steps a session through a recorded replay. Before each step it does what happened between
// the recorded frames (focus changes, button clicks, restarts, the window's new-game question put up or taken
// away), then sets the world's keyboard, joystick and
// screen to what the recording saw and steps the recorded time. Where the recording stored a state hash it
// compares its own; the first frame that differs is kept.
//
// The session must have been started on the replay's save, seed and scene (RunReplayMode does that).
#include <cstdint>
#include <optional>
#include <string>

#include "app/runner/ReplayFile.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneNode;
}

namespace isles {

class GameSession;

class ReplayPlayer {
 public:
  ReplayPlayer(GameSession& session, ReplayReader& reader);

  enum class Status { Stepped, Ended, Diverged };
  // One recorded frame (the closing record is played without a step and ends the replay).
  Status Advance();

  std::uint64_t Frames() const { return frames_; }
  double Seconds() const { return seconds_; }
  // The recorded length of the next step (the last one's after the end).
  float NextDt() const { return frame_.dt; }
  // Why the replay cannot go on (a click on a button that is not there, a restart that failed).
  const std::string& Divergence() const { return divergence_; }

  std::uint64_t HashesCompared() const { return compared_; }
  // The first frame (1-based) whose state hash differed from the recorded one, and its time.
  std::optional<std::uint64_t> FirstDifferentFrame() const { return firstDifferent_; }
  double FirstDifferentSeconds() const { return firstDifferentSeconds_; }
  // The state now against the recorded end state (meaningful after Ended).
  bool EndStateMatches();

 private:
  bool PlayEvents();
  bool ApplyInput();
  void Diverge(std::string why);

  GameSession& session_;
  ReplayReader& reader_;
  ReplayFrame frame_;
  engine::Ref<engine::VirtualJoystick> stick_;
  engine::Ref<engine::SceneNode> overlay_;  // what the window put into the world, as the recording saw
  std::uint64_t frames_ = 0, compared_ = 0;
  double seconds_ = 0.0;
  std::optional<std::uint64_t> firstDifferent_;
  double firstDifferentSeconds_ = 0.0;
  std::string divergence_;
  bool ended_ = false;
};

}  // namespace isles
