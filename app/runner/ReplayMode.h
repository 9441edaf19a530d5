#pragma once
// `isles --replay FILE`: a recorded session played again from its own save, in a scratch folder (the
// player's save is never opened), headless, in a window, or up to a screenshot; --check compares the state
// with the recording's hashes. The front end's parts come from main.cpp (only app/frontend touches SDL/GL).
#include <functional>
#include <optional>
#include <string>

#include "app/runner/CommandLine.h"
#include "app/runner/GameSession.h"

namespace engine {
class World;
}

namespace isles {

struct ReplayHeader;
class ScratchSave;

// The session a replay plays on: the recorded save (and tuning file) written into `scratch`, the recorded
// seed, scene and cheats. nullopt and `error` when the save cannot be read or the scratch folder written.
std::optional<SessionOptions> ReplaySessionOptions(const ReplayHeader& header, const ScratchSave& scratch,
                                                   const std::string& contentRoot, std::string* error);

struct ReplayFrontEnd {
  // Runs the window on `session`, calling `step` instead of stepping itself; `step` is false at the end.
  // 0 when the window ran.
  std::function<int(GameSession& session, const std::function<bool()>& step)> window;
  // Renders `world` to the PNG at `path`; false when it could not.
  std::function<bool(engine::World& world, const std::string& path)> picture;
};

// Exit status: 0; 1 when --check finds a difference or the replay cannot go on; 2 for a file that cannot be
// read, is damaged, or was recorded on other content or another build (without --force).
int RunReplayMode(const AppOptions& options, const ReplayFrontEnd& frontEnd);

}  // namespace isles
