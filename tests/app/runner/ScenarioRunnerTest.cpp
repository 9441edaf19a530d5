/*
 * Plays scenario texts from start to end: each is parsed, run against an arena session that saves
 * to a database in a scratch folder, and judged by the returned status and the JSON lines it
 * wrote. Status 0 goes with a last line of "passed", status 1 with "failed". The folder and the
 * captured lines last for one test, so a second Run continues from the save the first one left,
 * unless a new game is asked for, and adds its lines after the earlier ones.
 */
#include "app/runner/ScenarioRunner.h"

#include <gtest/gtest.h>

#include "engine/prefs/SqlitePrefsStore.h"
#include "tests/app/runner/RunnerTestSupport.h"
#include "tests/app/runner/RunnerTestTypes.h"

namespace isles {
namespace {
using json = nlohmann::json;

class ScenarioRunnerTest : public ::testing::Test {
 protected:
  ScenarioRunnerTest() { runner_test::UseRunnerTestTypes(); }

  int Run(const char* text, std::optional<std::uint64_t> seed = std::nullopt, bool newGame = false) {
    const ScenarioParseResult parsed = ParseScenario(text);
    // EXPECT and not ASSERT, because ASSERT leaves with a plain return, which a function returning
    // int does not allow.
    EXPECT_TRUE(parsed.ok()) << (parsed.ok() ? "" : parsed.errors.front());
    ScenarioRunSettings settings;
    settings.session = runner_test::ArenaOptions(scratch_ / "save.db");
    settings.seedOverride = seed;
    settings.newGameFlag = newGame;
    settings.name = "test.json";
    return RunScenario(parsed.scenario, settings, lines_.File());
  }

  runner_test::ScratchFolder scratch_;
  runner_test::CapturedLines lines_;
};

TEST_F(ScenarioRunnerTest, FramesTheStepsBetweenAFirstLineAndAPassedLine) {
  EXPECT_EQ(Run(R"({"seed": 9, "steps": [{"stand": 0.5}, {"print": ["money"]}]})"), 0);
  const std::vector<std::string> lines = lines_.Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], R"({"scenario":"test.json","seed":9,"new_game":false,"scene":"scenes/Main","steps":2})");
  // Steps count from 1, so the print is step 2, and its time is the 0.5 seconds spent standing.
  EXPECT_EQ(lines[1], R"({"step":2,"time":0.5,"money":30})");
  EXPECT_EQ(lines[2], R"({"result":"passed","steps":2,"time":0.5})");
}

TEST_F(ScenarioRunnerTest, AFailedExpectEndsTheRunWithStatusOneAndAFailedLine) {
  // 30 is not greater than 30, so step 2 fails. Had the last stand still run, the time would be
  // 1.5 and not 0.5.
  EXPECT_EQ(Run(R"({"steps": [{"stand": 0.5}, {"expect": {"money": {">": 30}}}, {"stand": 1}]})"), 1);
  const std::vector<json> lines = lines_.Json();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), json::parse(R"({"result":"failed","step":2,"time":0.5,
                                          "message":"expect: money is 30, expected > 30"})"));
}

TEST_F(ScenarioRunnerTest, TheCommandLineSeedWinsOverTheFilesAndNewGameWipesTheSave) {
  {
    auto store = engine::SqlitePrefsStore::Open(scratch_ / "save.db");
    store.store->SetInt("money", 99);
  }
  // Money of 99 shows that the save was kept, as neither the file nor the flag asks for a new
  // game.
  EXPECT_EQ(Run(R"({"seed": 9, "steps": [{"expect": {"money": 99}}]})", 4), 0);
  EXPECT_EQ(lines_.Json().front()["seed"], 4);
  EXPECT_EQ(Run(R"({"steps": [{"expect": {"money": 30}}]})", std::nullopt, true), 0);
}

TEST_F(ScenarioRunnerTest, ACrashLosesNothingOfTheFramesBeforeItAndTheRunGoesOnAsARelaunch) {
  // The hero walks for half a second, then the process dies; each frame committed what it wrote.
  EXPECT_EQ(Run(R"({"new_game": true, "steps": [
      {"key": "U"}, {"stand": 0.5}, {"key": "U"},
      {"crash": true},
      {"expect": {"prefs:pressed_U": 2, "time": 0.533}},
      {"key": "U"}, {"crash": true}, {"crash": true},
      {"expect": {"prefs:pressed_U": 3}}]})"),
            0)
      << lines_.Lines().back();
  const std::vector<json> lines = lines_.Json();
  int crashes = 0, relaunches = 0;
  for (const json& line : lines) {
    crashes += line.contains("crash");
    relaunches += line.contains("relaunched");
  }
  EXPECT_EQ(crashes, 3);
  EXPECT_EQ(relaunches, 3);
  EXPECT_EQ(lines.back()["result"], "passed");
  EXPECT_EQ(lines.back()["time"], 0.55);
}

TEST_F(ScenarioRunnerTest, AFailureBeforeACrashStepIsReportedByTheParent) {
  // The expect fails before the crash step is reached, and the status and the failed line must
  // still get to the caller.
  EXPECT_EQ(Run(R"({"steps": [{"expect": {"island": 5}}, {"crash": true}, {"stand": 1}]})"), 1);
  const std::vector<json> lines = lines_.Json();
  EXPECT_EQ(lines.back()["result"], "failed");
  EXPECT_EQ(lines.back()["step"], 1);
  EXPECT_EQ(lines.back()["message"], "expect: island is 1, expected == 5");
}

TEST_F(ScenarioRunnerTest, TheSameFileAndSeedGiveTheSameLines) {
  // new_game keeps the second run from starting on the save left by the first.
  const char* scenario = R"({"seed": 5, "new_game": true, "steps": [
      {"walk_to": {"node": "Well"}}, {"hold": [0.6, -0.8], "seconds": 1.3}, {"print": ["time", "position"]},
      {"restart": true}, {"walk_to": {"nearest": "Landmark"}}, {"print": ["position"]}]})";
  EXPECT_EQ(Run(scenario), 0);
  const std::vector<std::string> first = lines_.Lines();
  EXPECT_EQ(Run(scenario), 0);
  std::vector<std::string> both = lines_.Lines();
  // The captured lines hold both runs, so the second run's part starts after first.size() lines.
  const std::vector<std::string> second(both.begin() + static_cast<std::ptrdiff_t>(first.size()), both.end());
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace isles
