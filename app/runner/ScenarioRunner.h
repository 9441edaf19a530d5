#pragma once
// Runs a whole scenario file's steps on a save (isles --script FILE), printing JSON lines: a first line
// naming the run, the steps' lines (ScenarioPlayer.h), and a last line {"result": "passed"} or
// {"result": "failed", ...}. Exit status 0 passed, 1 failed, 2 content that does not load.
//
// A crash step ends the process that plays it at once, without flushing anything, and the run goes on as
// after a relaunch: the steps before each crash are played in a child process (fork) that _exits at the
// crash, and the next part starts a new session on the same save file, so later steps see exactly what
// survived. The seed is --seed, else the file's, else 1; --new-game or the file's new_game wipes the save
// once, before the first step. The file's "scene" replaces the game's main scene.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "app/runner/GameSession.h"
#include "app/runner/Scenario.h"

namespace isles {

struct ScenarioRunSettings {
  SessionOptions session;                     // save, content, remote config; seed and new game set here
  std::optional<std::uint64_t> seedOverride;  // --seed
  bool newGameFlag = false;                   // --new-game
  std::string name;                           // the file, as shown in the first line
};

int RunScenario(const Scenario& scenario, const ScenarioRunSettings& settings, std::FILE* out);

}  // namespace isles
