/*
 * Plays short scenarios against a running GameSession and checks the outcome, the lines the player
 * printed and the state of the game. Play() parses the steps, and a new ScenarioPlayer drives the
 * session and writes JSON lines to a temporary file, which the test reads back. The session and
 * that file last for the whole test, so position, frames, prefs and warnings carry over from one
 * Play() to the next. A frame lasts 1/60 s, so 0.5 s is 30 frames. What the scene lacks gives
 * Failed; a walk or wait that runs out of time gives a warning and the run continues.
 */
#include "app/runner/ScenarioPlayer.h"

#include <gtest/gtest.h>

#include "app/runner/GameSession.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/MainHud.h"
#include "tests/app/runner/RunnerTestSupport.h"
#include "tests/app/runner/RunnerTestTypes.h"
#include "tests/kit/LogCapture.h"

namespace isles {
namespace {
using json = nlohmann::json;

// Plays a scenario's steps on the test arena in this process.
class ScenarioPlayerTest : public ::testing::Test {
 protected:
  // scratch_ is declared before session_, so the folder exists when the options are built from it
  // and is removed after the session has ended. The test types are set up before Start(), which
  // brings up the scene that uses them. EXPECT is used because the ASSERT macros do not compile in
  // a constructor.
  ScenarioPlayerTest() : session_(runner_test::ArenaOptions(scratch_ / "save.db")) {
    runner_test::UseRunnerTestTypes();
    EXPECT_TRUE(session_.Start().ok);
  }

  // Wraps a bare list of steps into a document and plays it from first to last. The scenario and
  // the player are kept as members, so a test can still ask for FailureMessage(), FailedStep() or
  // CrashIndex() afterwards; the next call replaces both.
  ScenarioPlayer::Outcome Play(const char* steps) {
    const ScenarioParseResult parsed = ParseScenario(std::string("{\"steps\": ") + steps + "}");
    EXPECT_TRUE(parsed.ok()) << (parsed.ok() ? "" : parsed.errors.front());
    scenario_ = parsed.scenario;
    player_ = std::make_unique<ScenarioPlayer>(session_, lines_.File());
    return player_->Play(scenario_.steps, 0, scenario_.steps.size());
  }
  // Requires a node named Hero in the scene, as the lookup is not checked for null. The position
  // is returned by value, so an earlier result stays as it was while the hero moves on.
  engine::Vec3 Hero() { return session_.World().FindByPath("Hero")->GetPosition(); }
  // Returns what was printed since the test began, not just by the latest Play(). Every line has
  // to be valid JSON, or parsing throws.
  std::vector<json> Lines() { return lines_.Json(); }
  // The lines that carry `key`.
  std::vector<json> LinesWith(const char* key) {
    std::vector<json> found;
    // Looks at top-level keys and keeps the printing order, so back() is the newest line.
    for (const json& line : Lines())
      if (line.contains(key)) found.push_back(line);
    return found;
  }

  runner_test::ScratchFolder scratch_;
  testkit::LogCapture log_;
  GameSession session_;
  runner_test::CapturedLines lines_;
  Scenario scenario_;
  std::unique_ptr<ScenarioPlayer> player_;
};

// Distance in the ground plane; height is left out, so (0, 5, 0) and (3, 0, 4) are 5 apart.
float Ground(const engine::Vec3& a, const engine::Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

TEST_F(ScenarioPlayerTest, WalksToAPointANodeAndTheNearestComponent) {
  ASSERT_EQ(Play(R"([{"walk_to": {"point": [-4, 0, 4]}}])"), ScenarioPlayer::Outcome::Finished);
  // A walk ends within kArrivalDistance of its target rather than exactly on it, so arrival is
  // tested as a distance.
  EXPECT_LE(Ground(Hero(), {-4, 0, 4}), ScenarioPlayer::kArrivalDistance);

  ASSERT_EQ(Play(R"([{"walk_to": {"node": "Well"}}])"), ScenarioPlayer::Outcome::Finished);
  EXPECT_LE(Ground(Hero(), {6, 0, 8}), ScenarioPlayer::kArrivalDistance);

  // From the well, Near (3, 0, 0) is closer than Middle (0, 0, -5) and Far (-9, 0, 0).
  ASSERT_EQ(Play(R"([{"walk_to": {"nearest": "Landmark"}}])"), ScenarioPlayer::Outcome::Finished);
  // "Nearest" is measured from where the previous walk ended, which makes the order of these calls
  // matter. From about (6, 0, 8), Near is 8.5 away, Middle 14.3 and Far 17.5.
  EXPECT_LE(Ground(Hero(), {3, 0, 0}), ScenarioPlayer::kArrivalDistance);
  // Tagged Tree: Middle is the nearer of the two.
  ASSERT_EQ(Play(R"([{"walk_to": {"nearest": "Landmark", "tag": "Tree"}}])"), ScenarioPlayer::Outcome::Finished);
  // From Near, Middle is about 5.8 away and Far 12. Near would be closest of all, so landing on
  // Middle shows that the tag filter works.
  EXPECT_LE(Ground(Hero(), {0, 0, -5}), ScenarioPlayer::kArrivalDistance);
  EXPECT_TRUE(LinesWith("warning").empty());
  // The stick is let go at the end of a walk.
  const engine::Vec3 stopped = Hero();
  ASSERT_EQ(Play(R"([{"stand": 0.5}])"), ScenarioPlayer::Outcome::Finished);
  // Exact equality is intended: a stick still pushed would move the hero in each of the 30 frames.
  EXPECT_EQ(Hero(), stopped);
}

TEST_F(ScenarioPlayerTest, TheTagOfANearestTargetMayBeOnItsColliders) {
  // The Landmark sits on the stall, while the tag "Shop" sits on a child with a collider. The
  // search must join the two and walk to the stall.
  engine::SceneNode& stall = session_.World().CreateNode("Stall");
  stall.SetPosition({-2, 0, 2});
  stall.AddComponent<runner_test::Landmark>();
  engine::SceneNode& trigger = session_.World().CreateNode("Trigger", &stall);
  trigger.SetTag("Shop");
  trigger.AddComponent<engine::BoxCollider>();
  ASSERT_EQ(Play(R"([{"walk_to": {"nearest": "Landmark", "tag": "Shop"}}])"), ScenarioPlayer::Outcome::Finished);
  EXPECT_LE(Ground(Hero(), {-2, 0, 2}), ScenarioPlayer::kArrivalDistance);
}

TEST_F(ScenarioPlayerTest, AWalkThatCannotArriveWarnsAndTheRunGoesOn) {
  // The wall at x = 20 stops the hero on the way to Beyond (30, 0, 0).
  ASSERT_EQ(Play(R"([{"walk_to": {"node": "Beyond"}, "timeout": 20}, {"print": ["position"]}])"),
            ScenarioPlayer::Outcome::Finished);
  std::vector<json> warnings = LinesWith("warning");
  // The wall is about 5 s away at 4 units per second, well inside the 20 s timeout, so the walk
  // ends by being blocked and not by running out of time.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0]["warning"].get<std::string>().find("blocked on the way to \"Beyond\""), std::string::npos)
      << warnings[0];
  // The print step after the failed walk still ran.
  EXPECT_EQ(LinesWith("position").size(), 1u);

  // Too short a time to get there.
  ASSERT_EQ(Play(R"([{"walk_to": {"point": [-20, 0, 0]}, "timeout": 1}])"), ScenarioPlayer::Outcome::Finished);
  warnings = LinesWith("warning");
  // Two, because the file still holds the warning from the first Play(); the new one is at index
  // 1. The way back from the wall is about 40 units, some 10 s of walking against a timeout of 1
  // s.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[1]["warning"].get<std::string>().find("timed out after 1 s"), std::string::npos) << warnings[1];
}

TEST_F(ScenarioPlayerTest, StepsThatNeedWhatTheSceneLacksFailWithAClearMessage) {
  struct Case {
    const char* steps;
    const char* message;
  };
  // An unknown value in a wait fails at once instead of waiting for the timeout, as "carried"
  // shows in a scene without a game player.
  const Case cases[] = {
      {R"([{"walk_to": {"node": "Nowhere"}}])", "walk_to: no active node \"Nowhere\""},
      {R"([{"walk_to": {"nearest": "NoSuchClass"}}])", "walk_to: no component class named NoSuchClass"},
      {R"([{"walk_to": {"nearest": "Landmark", "tag": "Rock"}}])",
       "walk_to: the scene has no active Landmark tagged Rock"},
      {R"([{"click": "Panel/Missing"}])", "click: no active node \"Panel/Missing\""},
      {R"([{"click": "Well"}])", "click: \"Well\" has no Button"},
      {R"([{"wait_until": {"carried": {">=": 1}}}])", "carried is unknown"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Play(c.steps), ScenarioPlayer::Outcome::Failed) << c.steps;
    EXPECT_NE(player_->FailureMessage().find(c.message), std::string::npos)
        << c.steps << " -> " << player_->FailureMessage();
    // FailedStep() counts from 1, like the step numbers in the scenario.
    EXPECT_EQ(player_->FailedStep(), 1);
  }
  // Without a player, walking and the position fail as well.
  session_.World().FindByPath("Hero")->SetTag("Untagged");
  // Done after the table, because the walks there must fail on their target while a player still
  // exists.
  EXPECT_EQ(Play(R"([{"walk_to": {"point": [1, 0, 1]}}])"), ScenarioPlayer::Outcome::Failed);
  EXPECT_EQ(player_->FailureMessage(), "walk_to: the scene has no player (no active node tagged Player)");
  EXPECT_EQ(Play(R"([{"expect": {"position": [0, 0, 0]}}])"), ScenarioPlayer::Outcome::Failed);
}

TEST_F(ScenarioPlayerTest, AnAutoplayStepPlaysForItsSecondsAndListsWhatItUnlocked) {
  // The arena has no game player: the bot finds nothing to steer, and the run goes on.
  ASSERT_EQ(Play(R"([{"autoplay": 2}, {"print": ["time"]}])"), ScenarioPlayer::Outcome::Finished);
  const std::vector<json> lines = LinesWith("autoplay");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_DOUBLE_EQ(lines[0]["autoplay"].get<double>(), 2.0);
  EXPECT_TRUE(lines[0]["unlocks"].empty());
  // The session had not been played before, so its time equals the autoplay's two seconds; the
  // tolerance allows for rounding.
  EXPECT_NEAR(LinesWith("time").back()["time"].get<double>(), 2.0, 1e-6);
}

TEST_F(ScenarioPlayerTest, HoldMovesAlongTheStickAndStandLetsGo) {
  ASSERT_EQ(Play(R"([{"hold": [1, 0], "seconds": 1}, {"stand": 1}])"), ScenarioPlayer::Outcome::Finished);
  // 60 frames at 4 m/s, then nothing while standing.
  EXPECT_NEAR(Hero().x, 4.0f, 1e-3f);
  EXPECT_NEAR(Hero().z, 0.0f, 1e-6f);
  // 60 frames of holding plus 60 of standing. As x stayed at 4, the second half moved nothing.
  EXPECT_EQ(session_.Frames(), 120u);
}

TEST_F(ScenarioPlayerTest, KeysAndClicksReachTheGameLikeAPlayersWould) {
  // "U" and "u" name the same key, hence the count of 2. The locked button gives a warning instead
  // of a failure and is not pressed: null means that its prefs key holds no value.
  ASSERT_EQ(Play(R"([{"key": "U"}, {"key": "u"}, {"click": "Panel/Buy"}, {"click": "Panel/Locked"},
                     {"expect": {"prefs:pressed_U": 2, "prefs:bought": 1, "prefs:locked": null}}])"),
            ScenarioPlayer::Outcome::Finished);
  const std::vector<json> warnings = LinesWith("warning");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0]["warning"].get<std::string>().find("\"Panel/Locked\" is not interactable"),
            std::string::npos);
}

TEST_F(ScenarioPlayerTest, AClickFindsAButtonBelowANodeWhoseNameHoldsSlashes) {
  engine::World& world = session_.World();
  // A tree the path would reach if it were split at every "/", made first, and a popup named after its
  // template path, as the game names its popups; then a sheet of that kind that is no scene root.
  auto pressable = [&](engine::SceneNode& parent, const char* key) {
    // Each button counts under a key of its own, so the prefs tell afterwards which of the trees
    // received the click.
    engine::SceneNode& button = world.CreateNode("Buy", &parent);
    button.AddComponent<runner_test::PressCounter>().counterKey = key;
    button.AddComponent<engine::Button>().bindings = {
        {button.GetComponent<runner_test::PressCounter>(), "Press", {}}};
  };
  // Here "templates", "ui", "Popup" and "Row" are four separate nodes, so this button's path reads
  // the same as the one below the popup whose single name contains the slashes.
  engine::SceneNode& split =
      world.CreateNode("Row", &world.CreateNode("Popup", &world.CreateNode("ui", &world.CreateNode("templates"))));
  pressable(split, "split");
  pressable(world.CreateNode("Row", &world.CreateNode("templates/ui/Popup")), "popup");
  pressable(world.CreateNode("templates/ui/Sheet", &world.CreateNode("Canvas")), "sheet");

  // The sheet is clicked twice, once by its own name and once by the path from Canvas, so its
  // count is 2. The split tree must stay untouched, hence null.
  ASSERT_EQ(Play(R"([{"click": "templates/ui/Popup/Row/Buy"}, {"click": "templates/ui/Sheet/Buy"},
                     {"click": "Canvas/templates/ui/Sheet/Buy"},
                     {"expect": {"prefs:popup": 1, "prefs:sheet": 2, "prefs:split": null}}])"),
            ScenarioPlayer::Outcome::Finished);
}

TEST_F(ScenarioPlayerTest, GainsCountFromTheLastMarkAndNodeFieldsReadPositionsAndProducts) {
  // Without a mark, a gain is an error and not 0; the expected 0 would otherwise pass unnoticed.
  ASSERT_EQ(Play(R"([{"expect": {"gain:prefs:bought": 0}}])"), ScenarioPlayer::Outcome::Failed);
  EXPECT_NE(player_->FailureMessage().find("no mark step has taken prefs:bought yet"), std::string::npos);

  // Starting from 4 keeps the gain distinct from the value. Two clicks after the first mark give
  // 6, a gain of 2. The second mark takes 6 as its base, and one more click gives 7, a gain of 1.
  engine::Prefs::SetInt("bought", 4);
  ASSERT_EQ(Play(R"([{"mark": ["prefs:bought", "money"]}, {"click": "Panel/Buy"}, {"click": "Panel/Buy"},
                     {"expect": {"gain:prefs:bought": 2, "gain:money": 0, "prefs:bought": 6}},
                     {"mark": "prefs:bought"}, {"click": "Panel/Buy"},
                     {"expect": {"gain:prefs:bought": 1, "node:Panel/Buy": [0, 0, 0]}},
                     {"print": ["products:Panel/Buy", "node:Nowhere"]}])"),
            ScenarioPlayer::Outcome::Finished);
  // Printing a field that has no value writes null and lets the run go on, whereas a condition on
  // an unknown value fails.
  const std::vector<json> printed = LinesWith("products:Panel/Buy");
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_TRUE(printed[0]["products:Panel/Buy"].is_null()) << "no product container there";
  EXPECT_TRUE(printed[0]["node:Nowhere"].is_null());
}

TEST_F(ScenarioPlayerTest, TextFieldsReadLabelsAsShownAndHudFieldsTheHudsOwnCounters) {
  // Played before the HUD is created, to get the failure for a scene that has none.
  ASSERT_EQ(Play(R"([{"expect": {"hud:money": "30"}}])"), ScenarioPlayer::Outcome::Failed);
  EXPECT_NE(player_->FailureMessage().find("the scene has no HUD"), std::string::npos);

  engine::World& world = session_.World();
  engine::SceneNode& hudNode = world.CreateNode("MainHud");
  auto& hud = hudNode.AddComponent<MainHud>();
  // Builds a panel below the HUD with a child "Text" that carries the label, which gives paths
  // like MainHud/Money/Text, and returns the label for wiring.
  const auto label = [&](const char* panel, const char* text) -> engine::TextLabel& {
    engine::SceneNode& node = world.CreateNode("Text", &world.CreateNode(panel, &hudNode));
    auto& made = node.AddComponent<engine::TextLabel>();
    made.text = text;
    return made;
  };
  // Money and island start empty, so the "30" and "1" expected below can come from the HUD's own
  // update alone.
  hud.moneyText = &label("Money", "");
  hud.islandText = &label("Island", "");
  hud.inventoryText = &label("Inventory", "3/8");  // no game player here: the HUD leaves it as it is
  // The short stand gives the HUD 6 frames to fill its labels before they are read.
  ASSERT_EQ(Play(R"([{"stand": 0.1},
                     {"expect": {"hud:money": "30", "hud:island": "1", "hud:inventory": "3/8",
                                 "text:MainHud/Money/Text": "30"}},
                     {"print": ["hud:ticket", "text:MainHud/Money", "text:Nowhere"]}])"),
            ScenarioPlayer::Outcome::Finished);
  const std::vector<json> printed = LinesWith("hud:ticket");
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_TRUE(printed[0]["hud:ticket"].is_null()) << "no ticket counter on this HUD";
  EXPECT_TRUE(printed[0]["text:MainHud/Money"].is_null()) << "a panel without a label";
  EXPECT_TRUE(printed[0]["text:Nowhere"].is_null());

  // This label is not wired to a member of the HUD, yet hud:ticket reads it once the panel is
  // there.
  label("Ticket", "4");
  // Hides the panel, not the label itself: a counter counts as hidden through its parent too. The
  // ticket check still passes, so the failure comes from the second step.
  hud.moneyText->GetNode().GetParent()->SetActive(false);
  ASSERT_EQ(Play(R"([{"expect": {"hud:ticket": "4"}}, {"expect": {"hud:money": "30"}}])"),
            ScenarioPlayer::Outcome::Failed);
  EXPECT_NE(player_->FailureMessage().find("the HUD's money counter is hidden"), std::string::npos)
      << player_->FailureMessage();
}

TEST_F(ScenarioPlayerTest, WaitUntilStopsAsSoonAsTheConditionsHoldOrWarnsAtTheTimeout) {
  ASSERT_EQ(Play(R"([{"wait_until": {"time": {">=": 0.5}}, "timeout": 5}, {"print": ["time"]}])"),
            ScenarioPlayer::Outcome::Finished);
  // The wait ends on the frame where the time reaches 0.5 s, which is 30 frames, and does not use
  // up its 5 s.
  EXPECT_EQ(session_.Frames(), 30u);
  ASSERT_EQ(Play(R"([{"wait_until": {"money": 31}, "timeout": 0.25}])"), ScenarioPlayer::Outcome::Finished);
  // The timeout of 0.25 s adds 15 frames to the 30 before. Giving up is a warning, so the outcome
  // is still Finished.
  EXPECT_EQ(session_.Frames(), 45u);
  const std::vector<json> warnings = LinesWith("warning");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0]["warning"].get<std::string>().find("gave up after 0.25 s: money is 30, expected == 31"),
            std::string::npos);
}

TEST_F(ScenarioPlayerTest, ExpectPrintsEveryConditionAndFailsOnTheFirstThatDoesNotHold) {
  EXPECT_EQ(Play(R"([{"expect": {"money": 30, "island": 2, "ticket": 1}}, {"stand": 5}])"),
            ScenarioPlayer::Outcome::Failed);
  const std::vector<json> checks = LinesWith("expect");
  // All three conditions are printed although the second already failed; the failure message then
  // names that first miss.
  ASSERT_EQ(checks.size(), 3u);
  EXPECT_EQ(checks[0]["ok"], true);
  EXPECT_EQ(checks[1]["ok"], false);
  EXPECT_EQ(checks[1]["message"], "island is 1, expected == 2");
  EXPECT_EQ(player_->FailureMessage(), "expect: island is 1, expected == 2");
  // The run stops there.
  EXPECT_EQ(session_.Frames(), 0u);
}

TEST_F(ScenarioPlayerTest, PrintWritesTheFieldsAskedForWithNullForWhatIsUnknown) {
  // The stored string contains quotes, which must come out escaped inside the printed line.
  engine::Prefs::SetString("PlayerPosition", "{\"x\":1}");
  ASSERT_EQ(Play(R"([{"stand": 0.25}, {"print": ["money", "carried", "position", "prefs:PlayerPosition"]}])"),
            ScenarioPlayer::Outcome::Finished);
  const std::vector<std::string> lines = lines_.Lines();
  ASSERT_EQ(lines.size(), 1u);
  // Compared as text, since parsing would lose the order: step and time first, then the fields as
  // asked for. The step is 2 because the stand before it prints nothing.
  EXPECT_EQ(
      lines[0],
      R"({"step":2,"time":0.25,"money":30,"carried":null,"position":[0.0,0.0,0.0],"prefs:PlayerPosition":"{\"x\":1}"})");
}

TEST_F(ScenarioPlayerTest, StopsAtACrashStepWithoutPlayingIt) {
  EXPECT_EQ(Play(R"([{"stand": 0.5}, {"crash": true}, {"stand": 5}])"), ScenarioPlayer::Outcome::CrashRequested);
  // CrashIndex() counts from 0, unlike FailedStep(), so 1 is the second step. The 30 frames below
  // belong to the stand before it.
  EXPECT_EQ(player_->CrashIndex(), 1u);
  EXPECT_EQ(session_.Frames(), 30u);
  EXPECT_EQ(LinesWith("crash").size(), 1u);
}

}  // namespace
}  // namespace isles

namespace isles {
namespace {

TEST(ScenarioWalk, GoesRoundAnObstacleAlongTheNavigationMesh) {
  runner_test::UseRunnerTestTypes();
  runner_test::ScratchFolder scratch;
  // Needs a scene other than the fixture's, so the session is built here; the scene must be set
  // before the options are passed on.
  SessionOptions options = runner_test::ArenaOptions(scratch / "save.db");
  options.scene = "scenes/Detour";
  GameSession session(options);
  const SessionStatus status = session.Start();
  ASSERT_TRUE(status.ok) << status.message;
  const ScenarioParseResult parsed = ParseScenario(R"([{"walk_to": {"node": "Goal"}, "timeout": 30}])");
  ASSERT_TRUE(parsed.ok());
  runner_test::CapturedLines lines;
  ScenarioPlayer player(session, lines.File());
  ASSERT_EQ(player.Play(parsed.scenario.steps, 0, 1), ScenarioPlayer::Outcome::Finished);
  // No output means no warning: the walk neither got blocked nor timed out.
  EXPECT_TRUE(lines.Lines().empty()) << lines.Lines().front();
  engine::SceneNode* hero = session.World().FindByPath("Hero");
  EXPECT_LE(std::hypot(hero->GetPosition().x, hero->GetPosition().z - 10.0f), ScenarioPlayer::kArrivalDistance);
  // The walker counts frames that end inside the obstacle's box, so 0 shows that it went round and
  // did not pass through.
  EXPECT_EQ(hero->GetComponent<runner_test::StickWalker>()->framesInAvoided, 0);
  // The straight line was not the way: the walk took the long way round.
  EXPECT_GT(session.SimulatedSeconds(), 10.0 / 4.0 + 0.5);
}

}  // namespace
}  // namespace isles
