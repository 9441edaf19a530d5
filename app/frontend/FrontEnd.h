#pragma once
// The desktop front end: an SDL2 window with an OpenGL 3.3 core renderer that draws a world's scene (mesh
// renderers, particles, trails, world-space canvases) and its screen overlay, feeds it input (mouse and touch
// drag as the floating joystick, WASD and arrows, a game controller, clicks on UI buttons) and plays its audio
// mixer through an SDL audio device. SDL and GL live only in this folder (library `isles_frontend`).
//
// For app/CMakeLists.txt: `add_subdirectory(frontend)` and link `isles_frontend` into `isles` beside
// `isles_runner` (RunWindow calls GameSession; the library does not link the runner itself, so that programs
// that never open a window pull in no game logic).
//
// The session (app/runner/GameSession.h) owns the world; the window only borrows it for the frame. What the
// window calls on it, once per frame or on an event:
//   engine::World* GetWorld()         the running world (it may change after a restart; null: nothing to draw)
//   void Step(float dt)               one frame of dt real seconds (the window stops calling it while paused)
//   void OnFocusChanged(bool focused) focus lost or regained (the session flushes the prefs store)
//   bool WantsQuit()                  the game asked to end the run
//   void Quit()                       the window was closed; the session ends the world and flushes
//   SessionStatus StartNewGame()      the new-game question was answered yes
// Units: window sizes in screen points; the drawable may have more pixels (high-dpi), which is what the
// engine's Screen and UiSystem are told.
#include <functional>
#include <string>

#include "app/runner/OfflineCatchUp.h"

namespace engine {
class World;
}

namespace isles {

class GameSession;

struct WindowOptions {
  int width = 540;  // screen points; a portrait phone's shape by default
  int height = 960;
  bool fullscreen = false;
  bool batterySaver = false;    // caps the frame rate at 30 instead of 60 (F4 switches it; the save keeps it)
  bool confirmNewGame = false;  // ask over the game before wiping the save (GameSession::StartNewGame)
  bool showStats = false;       // the F3 overlay (frame time, draw calls) starts shown
  std::string title = "Isles";
  OfflineSettings offline;  // playing out the time the game was closed, before the first frame
  // Called before each step of the session with the step's length (the autoplay bot steers here).
  std::function<void(float)> beforeStep;
  // A replay plays instead of the player: called in place of each step (it steps the session itself); false
  // at the end, which closes the window. The window's input and focus changes are not fed to the world then.
  std::function<bool()> replayStep;
};

// Opens the window and runs the session until the window is closed or the session wants to quit.
// Returns 0 after a clean quit, 1 when no window could be opened (the reason is on stderr).
int RunWindow(const WindowOptions& options, GameSession& session);

// A window can be opened here: a display is reachable (SDL's offscreen stand-in does not count). When not,
// `why` (if given) says why.
bool DisplayAvailable(std::string* why = nullptr);

// Draws one frame of `world` at width x height pixels into a PNG at `path`, offscreen in a hidden window — on
// the display when there is one (Xvfb will do), else through SDL's offscreen driver and Mesa's software
// renderer. The world is not stepped, but it is not const either: the engine Screen and the world's UI
// screen size are set to the picture's size and the UI layout pass runs, so that the overlay is laid out for
// the picture. The hidden window and its renderer stay for later pictures until the process ends. Returns
// false (with a log line) on any failure. `drawCalls`, when given, receives the frame's draw calls.
bool RenderToPng(engine::World& world, int width, int height, const std::string& path, int* drawCalls = nullptr);

}  // namespace isles
