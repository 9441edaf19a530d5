#pragma once
// The isles command line: every flag, parsed into AppOptions without side effects, so that a bad flag or
// value is one line on stderr and exit status 2 before anything is opened. HelpText() lists every flag.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace isles {

enum class AppMode {
  Window,      // the default: the game in a window (headless demo when there is no display)
  Headless,    // --headless
  Script,      // --script FILE
  Screenshot,  // --screenshot FILE --at SECONDS
  DumpPrefs,   // --dump-prefs
  ExportSave,  // --export-save FILE
  ImportSave,  // --import-save FILE
  Replay,      // --replay FILE (headless, in a window, or with --screenshot)
  Help,        // --help
  Version,     // --version
};

struct AppOptions {
  AppMode mode = AppMode::Window;

  std::string savePath;  // --save FILE; empty: the default location
  bool newGame = false;
  std::optional<std::uint64_t> seed;
  std::string contentRoot;
  std::string remoteConfig;
  bool cheats = false;
  // The time away played out at start (window and headless): --no-offline, --offline-cap MINUTES.
  bool offline = true;
  std::optional<double> offlineCapMinutes;

  // Window
  bool fullscreen = false;
  bool batterySaver = false;  // --battery-saver: 30 frames a second
  int width = 0, height = 0;  // --size WxH; 0: the front end's default

  // Headless and the runs that share it. 0 seconds: until interrupted.
  double seconds = 60.0;
  bool secondsGiven = false;
  bool stats = false;
  std::string clockKey;  // headless: the play clock in milliseconds is stored under it every frame
  bool autoplay = false;
  std::optional<double> autoplaySeconds;
  std::string reportDir;  // --report DIR: the bot's economy report (headless autoplay)

  std::string scriptPath;
  std::string screenshotPath;
  double screenshotAt = 0.0;
  std::string exchangePath;  // --export-save / --import-save FILE

  std::string recordPath;  // --record FILE: the session's replay
  std::string replayPath;  // --replay FILE
  bool replayHeadless = false;
  bool replayCheck = false;  // --check: compare with the recorded state hashes
  bool replayForce = false;  // --force: play a replay of other content or another build
};

struct ParseResult {
  AppOptions options;
  std::string error;  // one line, without the program name; empty when the command line is fine
  bool ok() const { return error.empty(); }
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string HelpText();

}  // namespace isles
