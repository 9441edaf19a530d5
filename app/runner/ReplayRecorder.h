#pragma once
// ReplayRecorder: what `--record FILE` keeps of a session. GameSession drives it at the boundary where input
// enters the simulation, so that the window, the bot and scenarios record alike: before each step it takes
// what the world's joystick, keyboard and screen are set to and the step's length; between steps it notes
// focus changes, restarts, the window's overlays and every button clicked from outside the game's own code
// (the game's own clicks replay by themselves). About once a simulated second it stores a state hash. Finish() writes the file (ReplayFile.h).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/runner/ReplayFile.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class SqlitePrefsStore;
class World;
}  // namespace engine

namespace isles {

struct SessionOptions;

class ReplayRecorder {
 public:
  // Takes the starting save and checks that `file` can be written; nullptr and `error` when not.
  static std::unique_ptr<ReplayRecorder> Begin(const std::filesystem::path& file, const SessionOptions& options,
                                               const engine::SqlitePrefsStore& save, std::string* error);

  // A world started (the first, or after a restart): its clicks are watched from now.
  void Attach(engine::World& world);
  void BeforeStep(engine::World& world, float dt);
  void AfterStep(engine::World& world, const engine::SqlitePrefsStore& save, double totalSeconds);
  // Noted before the game hears of it; clicks the game makes itself while it handles the change are not
  // input (it makes them again in a replay): FocusDelivered() and Attach() end that.
  void NoteFocus(bool focused);
  void FocusDelivered() { gameCode_ = false; }
  void NoteRestart(bool newGame);
  // The window put a template's nodes into the world between frames (its new-game question), or took them away.
  void NoteOverlay(bool opened, std::string_view resource);
  // Writes the file with the state as it is now (`world` may be null when none runs). False and a logged
  // error when it cannot be written. Once only.
  bool Finish(engine::World* world, const engine::SqlitePrefsStore* save);

 private:
  ReplayRecorder(std::filesystem::path file, ReplayHeader header);
  void OnClick(engine::Button& button);

  std::filesystem::path file_;
  ReplayWriter writer_;
  ReplayFrame frame_;
  std::vector<ReplayEvent> pending_;  // between steps, for the next frame
  engine::Ref<engine::VirtualJoystick> stick_;
  std::vector<engine::Button*> buttonsScratch_;
  bool gameCode_ = false;  // inside a step, a focus change or a restart: clicks there are the game's own
  bool finished_ = false;
};

// The click target of `button` as ReplayFile.h names it.
ClickTarget ClickTargetOf(engine::Button& button, std::vector<engine::Button*>& scratch);
// The button a target names in `world`, or null (and `why`) when the path leads nowhere or to another node.
engine::Button* ResolveClickTarget(engine::World& world, const ClickTarget& target, std::string* why);

}  // namespace isles
