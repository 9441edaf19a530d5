/*
 * Turns the parsed options into a run without a window and gives back its exit status. The
 * headless path starts a session, plays out the time away, runs the frames, quits, and only then
 * asks whether play went unsaved, since that order decides the status. The scripted path parses a
 * scenario and picks a save for it, while the save commands work on the file without a session. In
 * the statuses chosen here, 2 stands for input that cannot be used and 1 for output that could not
 * be written.
 */
#include "app/runner/AppModes.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "BuildInfo.h"
#include "app/runner/Autoplay.h"
#include "app/runner/AutoplayReport.h"
#include "app/runner/HeadlessRunner.h"
#include "app/runner/OfflineCatchUp.h"
#include "app/runner/SaveTransfer.h"
#include "app/runner/Scenario.h"
#include "app/runner/ScenarioRunner.h"
#include "app/runner/ScratchSave.h"
#include "app/runner/StopSignal.h"
#include "engine/core/World.h"
#include "engine/prefs/SavePaths.h"

namespace isles {
namespace {
namespace fs = std::filesystem;

void Error(const std::string& message) { std::fprintf(stderr, "isles: %s\n", message.c_str()); }

}  // namespace

std::string CheckPaths(const AppOptions& options) {
  // With an error code passed in, the file checks return false instead of throwing, so a path that
  // cannot be examined counts as not there.
  std::error_code ec;
  if (!options.contentRoot.empty() && !fs::is_directory(options.contentRoot, ec))
    return "--content " + options.contentRoot + ": no such folder";
  if (!options.remoteConfig.empty() && !fs::is_regular_file(options.remoteConfig, ec))
    return "--remote-config " + options.remoteConfig + ": no such file";
  // The mode decides here, not whether a path was given: an empty script path is no regular file
  // and is reported too.
  if (options.mode == AppMode::Script && !fs::is_regular_file(options.scriptPath, ec))
    return "--script " + options.scriptPath + ": no such file";
  if (options.mode == AppMode::ImportSave && !fs::is_regular_file(options.exchangePath, ec))
    return "--import-save " + options.exchangePath + ": no such file";
  // A save that does not exist yet passes; only an existing folder is refused.
  if (!options.savePath.empty() && fs::is_directory(options.savePath, ec))
    return "--save " + options.savePath + " is a folder; it needs a file name";
  return {};
}

fs::path SavePathFor(const AppOptions& options) {
  return options.savePath.empty() ? engine::DefaultSavePath() : fs::path(options.savePath);
}

SessionOptions SessionOptionsFor(const AppOptions& options, const fs::path& save) {
  SessionOptions session;
  session.savePath = save;
  session.contentRoot = options.contentRoot;
  // Without a seed the session gets 1, after which "not given" and "given as 1" look alike;
  // RunScriptMode therefore also hands on the optional itself.
  session.seed = options.seed.value_or(1);
  session.newGame = options.newGame;
  session.cheats = options.cheats;
  session.remoteConfig = options.remoteConfig;
  session.recordPath = options.recordPath;
  return session;
}

std::function<void(float)> AutoplayDriver(Autoplay& bot, GameSession& session, const AppOptions& options) {
  const double limit = options.autoplaySeconds.value_or(0.0);
  // The bot and the session are held by reference and must outlive the returned function; the
  // limit is copied, so the options need not.
  return [&bot, &session, limit](float dt) {
    // A limit of 0 means none. With a limit of 10, a frame that begins at 9.9 s is still driven
    // and one at 10.0 s is not.
    if (limit > 0.0 && bot.Seconds() >= limit) return;
    if (engine::World* world = session.GetWorld()) bot.BeforeFrame(*world, dt);
  };
}

int ReportUnsavedPlay(const GameSession& session) {
  // Any loss above zero fails the run, even one that rounds away in the message: 0.04 s prints as
  // "0.0 s" and still returns 1.
  if (session.UnsavedSeconds() <= 0.0) return 0;
  char lost[64];
  std::snprintf(lost, sizeof lost, "%.1f s", session.UnsavedSeconds());
  Error("the save " + session.Options().savePath.string() + " could not be written: the last " + lost +
        " of play are lost");
  return 1;
}

OfflineSettings OfflineSettingsFor(const AppOptions& options) {
  OfflineSettings settings;
  // A replay starts from the save as it was recorded and plays only the recorded frames; a recording starts
  // from the save as it is, so the time away is left for a run that does not record.
  settings.enabled = options.offline && options.replayPath.empty() && options.recordPath.empty();
  settings.capMinutes = options.offlineCapMinutes;
  return settings;
}

void PlayOutTimeAway(GameSession& session, const AppOptions& options, std::FILE* out) {
  const std::optional<double> seconds = OfflineCatchUp::SecondsToPlay(session, OfflineSettingsFor(options));
  if (!seconds) return;
  OfflineCatchUp catchUp(session, *seconds);
  // In slices, so that Ctrl-C ends it as it ends a run; what is left is played out at the next start.
  bool stopped = false;
  while (!stopped && catchUp.Run(0.25)) stopped = StopRequested() || session.WantsQuit();
  // A stop that arrives during the last slice still counts as an interruption, because the flag is
  // set before the loop tests again.
  std::fprintf(out, "%s\n", OfflineSummaryJson(stopped ? catchUp.Interrupt() : catchUp.Finish()).c_str());
  std::fflush(out);
}

int RunHeadlessOn(GameSession& session, const AppOptions& options) {
  // Must come before the catch-up, whose loop already polls for a stop request.
  InstallStopSignals();
  PlayOutTimeAway(session, options, stdout);
  HeadlessOptions headless;
  headless.seconds = options.seconds;
  headless.clockKey = options.clockKey;
  // Declared outside the branch because the frame callback refers to it during the run and the
  // report reads it afterwards.
  std::optional<Autoplay> bot;
  if (options.autoplay) {
    // Setting the variable to anything, even an empty value, turns tracing on.
    bot.emplace(stdout, std::getenv("ISLES_AUTOPLAY_TRACE") != nullptr);
    headless.beforeFrame = AutoplayDriver(*bot, session, options);
  }
  char until[48];
  if (options.seconds > 0.0)
    std::snprintf(until, sizeof until, "%g simulated seconds", options.seconds);
  else
    std::snprintf(until, sizeof until, "until interrupted");
  std::printf("isles %s headless: %s on %s, %s\n", build::kVersion, session.LoadedScene().c_str(),
              session.Options().savePath.string().c_str(), until);
  std::fflush(stdout);
  const RunFigures figures = RunHeadless(session, headless, stdout);
  session.Quit();
  // Kept rather than returned at once, so the figures and the economy report still come out when
  // the save failed.
  const int saveStatus = ReportUnsavedPlay(session);
  std::printf("ran %llu frames (%.1f simulated seconds) in %.2f s, %.0fx real time\n",
              static_cast<unsigned long long>(figures.frames), figures.simulatedSeconds, figures.wallSeconds,
              figures.RealtimeFactor());
  if (options.stats) std::printf("%s\n", StatsLine(figures).c_str());
  std::fflush(stdout);
  if (bot && !options.reportDir.empty()) {
    if (!AutoplayReport::Write(*bot, options.reportDir)) {
      Error("--report: could not write the report to " + options.reportDir);
      return 1;
    }
    std::printf("wrote the economy report to %s (%zu unlocks)\n", options.reportDir.c_str(), bot->Unlocks().size());
  }
  return saveStatus;
}

int RunHeadlessMode(const AppOptions& options, const fs::path& save) {
  GameSession session(SessionOptionsFor(options, save));
  const SessionStatus status = session.Start();
  if (!status.ok) {
    Error(status.message);
    return status.exitCode;
  }
  return RunHeadlessOn(session, options);
}

int RunScriptMode(const AppOptions& options) {
  std::ifstream in(options.scriptPath, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // Catches a file that would not open. An empty file gets through to the parser: inserting no
  // characters marks the text stream as failed, not this one.
  if (!in) {
    Error("--script " + options.scriptPath + ": cannot read it");
    return 2;
  }
  const ScenarioParseResult parsed = ParseScenario(text.str());
  if (!parsed.ok()) {
    for (const std::string& error : parsed.errors) Error(options.scriptPath + ": " + error);
    return 2;
  }

  // Lives at function scope so that it lasts until the scenario has finished with the file inside
  // it.
  std::optional<ScratchSave> scratch;
  fs::path save = options.savePath;
  // A script without --save gets a scratch file rather than the default location, so it does not
  // play on the player's own save.
  if (save.empty()) {
    scratch.emplace();
    if (!scratch->Ok()) {
      Error("--script: cannot make a scratch folder for the save; give one with --save FILE");
      return 1;
    }
    save = scratch->File();
  }
  ScenarioRunSettings settings;
  settings.session = SessionOptionsFor(options, save);
  settings.seedOverride = options.seed;
  settings.newGameFlag = options.newGame;
  settings.name = fs::path(options.scriptPath).filename().string();
  InstallStopSignals();
  return RunScenario(parsed.scenario, settings, stdout);
}

int RunSaveCommand(const AppOptions& options) {
  const fs::path save = SavePathFor(options);
  SaveCommandResult result;
  switch (options.mode) {
    case AppMode::DumpPrefs: result = DumpPrefs(save, stdout); break;
    case AppMode::ExportSave: result = ExportSave(save, options.exchangePath); break;
    case AppMode::ImportSave: result = ImportSave(save, options.exchangePath); break;
    // Any other mode is refused with status 2 and no message.
    default: return 2;
  }
  // A failure's message goes to stderr and a success's to stdout; an empty success message prints
  // nothing, not even a blank line.
  if (result.exitCode != 0)
    Error(result.message);
  else if (!result.message.empty())
    std::printf("%s\n", result.message.c_str());
  return result.exitCode;
}

}  // namespace isles
