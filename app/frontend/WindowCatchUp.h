#pragma once
// The window's part of playing out the time the game was closed (app/runner/OfflineCatchUp.h): before the
// first frame of play, when the save was closed long enough and the settings allow, the world runs with
// nobody at the controls while the window shows only the catch-up screen (a line, a bar and a Skip button;
// Esc, Return and Space skip too), then the summary popup opens over the game. The summary also goes to
// stdout as one JSON line, as a headless run prints it. Closing the window meanwhile keeps what is left for
// the next start.
namespace isles {

class GameSession;
class Renderer;
class Window;
struct OfflineSettings;

// False when the window was closed (or the run asked to end) during the catch-up.
bool PlayOutTimeAwayInWindow(Window& window, Renderer& renderer, GameSession& session,
                             const OfflineSettings& settings);

}  // namespace isles
