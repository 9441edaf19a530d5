#pragma once
// GameSession: one run of the game on one save, shared by every runner (window, headless, scenario, bot).
//
// It owns the save (a SqlitePrefsStore installed with engine::Prefs::Use), the current World with the
// content loaded into it, and the state probe. The front end and the runners drive it: Step() one frame at a
// time, OnFocusChanged() when the window loses or regains focus, Restart() to end the world cleanly and start
// a new one on the same save (as a relaunch would: the save is closed and opened again), Quit() (or the
// destructor) to flush everything and end. Time is seconds; the headless and scenario runners step frames of
// kFrameSeconds. The window only borrows the world through GetWorld() for the frame: it changes on Restart().
//
//   GameSession session(options);
//   if (SessionStatus s = session.Start(); !s.ok) { fputs(s.message.c_str(), stderr); return s.exitCode; }
//   while (running) session.Step(1.0f / 60.0f);
//   session.Quit();
//
// With `recordPath` set, a ReplayRecorder sees the start save, every step's input and the focus changes and
// restarts, and the replay is written at Quit() (ReplayRecorder.h).
//
// Not copyable; one session per process (the prefs facade and the publisher services are process-wide).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/runner/StateProbe.h"
#include "engine/prefs/SaveLock.h"

namespace engine {
class SqlitePrefsStore;
class World;
enum class PrefsOpenStatus;
}  // namespace engine

namespace isles {

class ReplayRecorder;

inline constexpr const char* kMainScene = "scenes/Main";
// The small scene the app runs until the game's own main scene exists.
inline constexpr const char* kDemoScene = "scenes/Demo";
// The wall-clock time of the last saved frame, in milliseconds since the Unix epoch (PrefsFrameSystem writes
// it with the commits): how the next start knows how long the game was closed.
inline constexpr const char* kLastFrameClockKey = "LastFrameClockMs";

// Milliseconds since the Unix epoch.
using WallClock = std::function<std::int64_t()>;
std::int64_t SystemClockMs();

struct SessionOptions {
  std::filesystem::path savePath;  // the save file (the caller resolves the default location)
  std::string contentRoot;         // empty: the engine's default content root
  std::string scene = kMainScene;  // resource path; a missing main scene falls back to kDemoScene
  std::uint64_t seed = 1;
  bool newGame = false;                // wipe the save once, before the first world starts
  bool cheats = false;                 // the keyboard cheats (read by the front end / game)
  std::filesystem::path remoteConfig;  // a designer's tuning file; empty: none
  WallClock wallClock;                 // empty: the system clock (tests fix it)
  std::filesystem::path recordPath;    // --record: the replay written at Quit(); empty: none
};

struct SessionStatus {
  bool ok = true;
  int exitCode = 0;     // 2 for content that does not load
  std::string message;  // what went wrong, one line per problem, ready for stderr
};

class GameSession {
 public:
  explicit GameSession(SessionOptions options);
  ~GameSession();  // Quit() if still running
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Locks the save against other games (exit code 1 when one holds it: nothing is touched), opens it (a
  // damaged one is kept aside and reported in one line by the prefs store), configures the publisher
  // services, loads the content and starts the first world.
  SessionStatus Start();
  bool IsRunning() const { return world_ != nullptr; }
  // The running world; nullptr before Start() and after Quit().
  engine::World* GetWorld() { return world_.get(); }

  // One frame of `dt` seconds (the fixed-step runners pass kFrameSeconds).
  void Step(float dt);
  static constexpr float kFrameSeconds = 1.0f / 60.0f;

  // Focus loss pauses nothing here (the front end stops stepping) but tells the game's components, which
  // store what they keep for a relaunch, and syncs the save to disk.
  void OnFocusChanged(bool focused);
  // The front end instantiated the template `resource` into the world between frames (its new-game
  // question), or destroyed what it made; a recording keeps it (--record).
  void OnOverlayOpened(std::string_view resource);
  void OnOverlayClosed();
  // Something (the game, a signal, the bot) asked to end the run; the window and the runners poll this.
  void RequestQuit() { quitRequested_ = true; }
  bool WantsQuit() const { return quitRequested_; }
  // Ends the world cleanly (its last frame committed, the save synced and closed), then opens the save again
  // and starts a new world on it. The content is reloaded; the new world's time starts at 0.
  SessionStatus Restart();
  // Restart() on a wiped save: what `--new-game` does once the window's question is answered yes.
  SessionStatus StartNewGame();
  // Ends the world and flushes the save to disk. Idempotent.
  void Quit();

  // The running world; asserts that there is one.
  engine::World& World();
  engine::SqlitePrefsStore& Save();
  const SessionOptions& Options() const { return options_; }
  // The scene actually loaded (the demo scene while the game's main scene does not exist).
  const std::string& LoadedScene() const { return loadedScene_; }

  const StateProbe& Probe() const { return *probe_; }
  // The game layer installs its own probe; the default reads the prefs store.
  void UseProbe(std::unique_ptr<StateProbe> probe);

  // Simulated play time whose changes could not be written to the save (a full disk) and were lost when the
  // save closed (at Quit() or a restart); 0 when everything reached the file.
  double UnsavedSeconds() const { return unsavedSeconds_; }
  // The wall-clock time the save recorded for its last frame when it was opened by Start(); nullopt for a
  // save that never recorded one (new, wiped, or from before the time was kept).
  std::optional<std::int64_t> RecordedClockAtStart() const { return recordedClockAtStart_; }
  // What the frame commits record as the time: the options' clock, or `clock` while one is given here (the
  // catch-up after a time away runs a clock of simulated time). An empty clock goes back to the options'.
  void UseRecordedClock(WallClock clock) { clockOverride_ = std::move(clock); }
  std::int64_t WallClockNow() const;

  // How the save opened the last time (a damaged file is kept aside and a fresh one made, say).
  engine::PrefsOpenStatus SaveOpenStatus() const { return saveStatus_; }

  // Frames and simulated seconds of the current world, and of every world since Start().
  std::uint64_t Frames() const { return worldFrames_; }
  double SimulatedSeconds() const { return worldSeconds_; }
  std::uint64_t TotalFrames() const { return totalFrames_; }
  double TotalSimulatedSeconds() const { return totalSeconds_; }

 private:
  void OpenSave();
  void CloseSave();
  SessionStatus StartWorld();
  void EndWorld();

  SessionOptions options_;
  std::optional<engine::SaveLock> lock_;  // held from Start() to Quit(): one game per save
  std::unique_ptr<engine::SqlitePrefsStore> save_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<StateProbe> probe_;
  std::unique_ptr<ReplayRecorder> recorder_;  // --record
  std::string loadedScene_;
  engine::PrefsOpenStatus saveStatus_{};
  std::uint64_t worldFrames_ = 0, totalFrames_ = 0;
  double worldSeconds_ = 0.0, totalSeconds_ = 0.0;
  double savedThrough_ = 0.0;  // totalSeconds_ at the end of the last frame whose writes reached the file
  double unsavedSeconds_ = 0.0;
  bool newGamePending_ = false;
  bool quitRequested_ = false;
  std::optional<std::int64_t> recordedClockAtStart_;
  WallClock clockOverride_;
  std::optional<std::string> rootBeforeStart_;  // set while this session's content root is in use
};

}  // namespace isles
