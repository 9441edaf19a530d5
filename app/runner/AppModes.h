#pragma once
// What `isles` does for each mode that needs no window: the glue between the parsed command line and the
// session, the runners and the save commands. main.cpp adds the window and the screenshot (the front end).
// Each function returns the process's exit status; errors are one line on stderr.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "app/runner/CommandLine.h"
#include "app/runner/GameSession.h"

namespace isles {

// Checks what the options name on disk (content folder, tuning file, scenario file) and says what is wrong
// in one line; empty when all is there.
std::string CheckPaths(const AppOptions& options);

// The save the options mean: --save FILE, else the default location.
std::filesystem::path SavePathFor(const AppOptions& options);
SessionOptions SessionOptionsFor(const AppOptions& options, const std::filesystem::path& save);

// --headless (and the window's fallback without a display): the session is started here.
int RunHeadlessMode(const AppOptions& options, const std::filesystem::path& save);
// The same on a session already started (after the window could not open).
int RunHeadlessOn(GameSession& session, const AppOptions& options);
int RunScriptMode(const AppOptions& options);
// After Quit(): when the last frames could not be saved (a full disk), says how much play was lost on stderr
// and returns 1; else 0.
int ReportUnsavedPlay(const GameSession& session);
int RunSaveCommand(const AppOptions& options);

struct OfflineSettings;
OfflineSettings OfflineSettingsFor(const AppOptions& options);
// Plays out the time the save was closed (when the settings allow) and prints its summary as one JSON line.
void PlayOutTimeAway(GameSession& session, const AppOptions& options, std::FILE* out);

class Autoplay;
// What runs `bot` before each frame of `session`, for --autoplay's seconds (all of the run without them).
std::function<void(float)> AutoplayDriver(Autoplay& bot, GameSession& session, const AppOptions& options);

}  // namespace isles
