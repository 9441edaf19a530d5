// isles: the game in a window, or headless, a scenario, a screenshot or a save command (see --help).
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "BuildInfo.h"
#include "app/frontend/FrontEnd.h"
#include "app/runner/AppModes.h"
#include "app/runner/Autoplay.h"
#include "app/runner/CommandLine.h"
#include "app/runner/FilesHelp.h"
#include "app/runner/GameSession.h"
#include "app/runner/ReplayMode.h"
#include "app/runner/StopSignal.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"

namespace {
using namespace isles;

void Error(const std::string& message) { std::fprintf(stderr, "isles: %s\n", message.c_str()); }

WindowOptions WindowOptionsFor(const AppOptions& options) {
  WindowOptions window;
  if (options.width > 0) {
    window.width = options.width;
    window.height = options.height;
  }
  window.fullscreen = options.fullscreen;
  window.showStats = options.stats;
  window.batterySaver = options.batterySaver;
  window.confirmNewGame = options.newGame;
  window.offline = OfflineSettingsFor(options);
  return window;
}

int RunWindowMode(const AppOptions& options) {
  const std::filesystem::path save = SavePathFor(options);
  std::string why;
  if (!DisplayAvailable(&why)) {
    Error("no display (" + why + "); running the headless demo instead");
    return RunHeadlessMode(options, save);
  }
  // The window asks before --new-game wipes anything: the session starts on the save as it is.
  SessionOptions sessionOptions = SessionOptionsFor(options, save);
  sessionOptions.newGame = false;
  // SIGTERM, SIGHUP and Ctrl-C close the window as its close button does (SDL would take only the first two).
  InstallStopSignals();
  GameSession session(sessionOptions);
  const SessionStatus status = session.Start();
  if (!status.ok) {
    Error(status.message);
    return status.exitCode;
  }
  WindowOptions window = WindowOptionsFor(options);
  Autoplay bot(stdout);
  if (options.autoplay) window.beforeStep = AutoplayDriver(bot, session, options);
  if (RunWindow(window, session) == 0) {
    session.Quit();
    return ReportUnsavedPlay(session);
  }
  Error("the window could not be opened; running the headless demo instead");
  if (!session.IsRunning()) {
    session.Quit();  // hands the save back before the headless run takes it
    return RunHeadlessMode(options, save);
  }
  if (options.newGame) {
    // No window to ask in: the flag alone decides, as in every other run.
    if (const SessionStatus restarted = session.StartNewGame(); !restarted.ok) {
      Error(restarted.message);
      return restarted.exitCode;
    }
  }
  return RunHeadlessOn(session, options);
}

int RunScreenshotMode(const AppOptions& options) {
  GameSession session(SessionOptionsFor(options, SavePathFor(options)));
  const SessionStatus status = session.Start();
  if (!status.ok) {
    Error(status.message);
    return status.exitCode;
  }
  std::optional<Autoplay> bot;
  std::function<void(float)> beforeStep;
  if (options.autoplay) {
    bot.emplace(stdout);
    beforeStep = AutoplayDriver(*bot, session, options);
  }
  // At least one frame, even at 0 s: the components start and the save's values reach the world in it.
  while (session.SimulatedSeconds() == 0.0 ||
         session.SimulatedSeconds() + GameSession::kFrameSeconds * 0.5 < options.screenshotAt) {
    if (beforeStep) beforeStep(static_cast<float>(GameSession::kFrameSeconds));
    session.Step(GameSession::kFrameSeconds);
  }
  const int width = options.width > 0 ? options.width : WindowOptions{}.width;
  const int height = options.height > 0 ? options.height : WindowOptions{}.height;
  int drawCalls = 0;
  const bool written = RenderToPng(session.World(), width, height, options.screenshotPath, &drawCalls);
  session.Quit();
  if (!written) {
    Error("--screenshot: could not render " + options.screenshotPath);
    return 1;
  }
  std::printf("wrote %s (%dx%d, at %g s, %d draw calls)\n", options.screenshotPath.c_str(), width, height,
              options.screenshotAt, drawCalls);
  return 0;
}

// --replay: headless, in the window or up to a screenshot (ReplayMode); the window and the picture come from here.
int RunReplay(const AppOptions& options) {
  ReplayFrontEnd frontEnd;
  const int width = options.width > 0 ? options.width : WindowOptions{}.width;
  const int height = options.height > 0 ? options.height : WindowOptions{}.height;
  frontEnd.picture = [width, height](engine::World& world, const std::string& path) {
    return RenderToPng(world, width, height, path);
  };
  if (!options.replayHeadless) {
    frontEnd.window = [&options](GameSession& session, const std::function<bool()>& step) {
      std::string why;
      if (!DisplayAvailable(&why)) {
        Error("no display (" + why + ")");
        return 1;
      }
      InstallStopSignals();
      WindowOptions window = WindowOptionsFor(options);
      window.confirmNewGame = false;
      window.title = "Isles (replay)";
      window.replayStep = step;
      return RunWindow(window, session);
    };
  }
  return RunReplayMode(options, frontEnd);
}
}  // namespace

int main(int argc, char** argv) {
  const ParseResult parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.ok()) {
    Error(parsed.error);
    return 2;
  }
  const AppOptions& options = parsed.options;
  if (options.mode == AppMode::Help) {
    std::fputs(HelpText().c_str(), stdout);
    std::fputs(FilesHelpText(DefaultSaveForHelp(), engine::Resources::Root()).c_str(), stdout);
    return 0;
  }
  if (options.mode == AppMode::Version) {
    std::printf("isles %s\n", build::kVersion);
    return 0;
  }
  if (const std::string problem = CheckPaths(options); !problem.empty()) {
    Error(problem);
    return 2;
  }
  // Progress and results go to stdout; the log keeps stderr for what needs reading (warnings and worse).
  engine::Log::SetConsoleLevel(engine::LogLevel::Warning);

  switch (options.mode) {
    case AppMode::Window: return RunWindowMode(options);
    case AppMode::Headless: return RunHeadlessMode(options, SavePathFor(options));
    case AppMode::Script: return RunScriptMode(options);
    case AppMode::Screenshot: return options.replayPath.empty() ? RunScreenshotMode(options) : RunReplay(options);
    case AppMode::Replay: return RunReplay(options);
    case AppMode::DumpPrefs:
    case AppMode::ExportSave:
    case AppMode::ImportSave: return RunSaveCommand(options);
    case AppMode::Help:
    case AppMode::Version: break;
  }
  return 0;
}
