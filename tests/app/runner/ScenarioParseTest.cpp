/*
 * Hands scenario text to ParseScenario and checks the steps it yields or the errors it reports,
 * without starting a game session. A result is either ok(), with the scenario filled in, or
 * carries at least one message, which is why tests print errors.front() when ok() is unexpectedly
 * false. Accepted texts are compared field by field. Rejected ones are matched on a part of the
 * message, so the wording and the step, line or path it names are under test as well.
 */
#include <gtest/gtest.h>

#include "app/runner/Scenario.h"

namespace isles {
namespace {

TEST(ScenarioParse, ReadsEveryKindOfStep) {
  // Also shows that a comment inside the JSON is accepted. The checks below address steps by
  // index, so a new step belongs at the end; one put in the middle shifts every index after it.
  const ScenarioParseResult r = ParseScenario(R"({
    // a comment
    "seed": 7, "new_game": true, "scene": "scenes/Demo",
    "steps": [
      {"walk_to": {"nearest": "MainResource", "tag": "Tree"}, "timeout": 20},
      {"walk_to": {"node": "Market/Till"}},
      {"walk_to": {"point": [1, 0, -2.5]}},
      {"hold": [0, 1], "seconds": 2},
      {"stand": 1.5},
      {"key": "escape"},
      {"click": "Canvas/Shop/Buy"},
      {"wait_until": {"carried": {">=": 8}}, "timeout": 60},
      {"print": ["money", "position", "prefs:island-2-unlocked"]},
      {"expect": {"money": {"<=": 30}, "island": 1, "position": {"near": [0, 0, 0], "within": 2}}},
      {"restart": true}, {"crash": true}, {"autoplay": 120},
      {"mark": ["money", "products:Works/Output"]},
      {"expect": {"gain:money": {">": 0}, "node:Market/Till": [0, 0, 0], "gain:products:Works/Output": 3}}
    ]})");
  ASSERT_TRUE(r.ok()) << r.errors.front();
  const Scenario& s = r.scenario;
  EXPECT_EQ(s.seed, 7u);
  EXPECT_TRUE(s.newGame);
  EXPECT_EQ(s.scene, "scenes/Demo");
  // Stops the test on a wrong count, before the indexing below can run past the end.
  ASSERT_EQ(s.steps.size(), 15u);

  EXPECT_EQ(s.steps[0].kind, StepKind::WalkTo);
  EXPECT_EQ(s.steps[0].target.kind, WalkTarget::Kind::Nearest);
  EXPECT_EQ(s.steps[0].target.componentType, "MainResource");
  EXPECT_EQ(s.steps[0].target.tag, "Tree");
  // One field, seconds, serves several kinds of step: the timeout of walk_to and wait_until, and
  // the duration of hold, stand and autoplay.
  EXPECT_EQ(s.steps[0].seconds, 20.0);
  EXPECT_EQ(s.steps[1].target.kind, WalkTarget::Kind::Node);
  // This step gives no timeout, so the default is filled in while parsing.
  EXPECT_EQ(s.steps[1].seconds, kDefaultWalkTimeout);
  EXPECT_EQ(s.steps[2].target.point, engine::Vec3(1.0f, 0.0f, -2.5f));
  EXPECT_EQ(s.steps[3].direction, engine::Vec2(0.0f, 1.0f));
  EXPECT_EQ(s.steps[3].seconds, 2.0);
  EXPECT_EQ(s.steps[4].seconds, 1.5);
  EXPECT_EQ(s.steps[5].key, engine::Key::Escape);
  EXPECT_EQ(s.steps[6].path, "Canvas/Shop/Buy");
  ASSERT_EQ(s.steps[7].conditions.size(), 1u);
  EXPECT_EQ(s.steps[7].conditions[0].op, CompareOp::AtLeast);
  EXPECT_EQ(s.steps[7].seconds, 60.0);
  EXPECT_EQ(s.steps[8].fields, (std::vector<std::string>{"money", "position", "prefs:island-2-unlocked"}));
  // Conditions keep the file's order, so that their lines come out in it.
  ASSERT_EQ(s.steps[9].conditions.size(), 3u);
  EXPECT_EQ(s.steps[9].conditions[0].field, "money");
  EXPECT_EQ(s.steps[9].conditions[0].op, CompareOp::AtMost);
  // A bare value, as in "island": 1, is short for equality; the object forms select the other
  // operators.
  EXPECT_EQ(s.steps[9].conditions[1].op, CompareOp::Equal);
  EXPECT_EQ(s.steps[9].conditions[2].op, CompareOp::Near);
  EXPECT_EQ(s.steps[9].conditions[2].within, 2.0);
  EXPECT_EQ(s.steps[10].kind, StepKind::Restart);
  EXPECT_EQ(s.steps[11].kind, StepKind::Crash);
  EXPECT_EQ(s.steps[12].kind, StepKind::Autoplay);
  EXPECT_EQ(s.steps[12].seconds, 120.0);
  EXPECT_EQ(s.steps[13].kind, StepKind::Mark);
  EXPECT_EQ(s.steps[13].fields, (std::vector<std::string>{"money", "products:Works/Output"}));
  ASSERT_EQ(s.steps[14].conditions.size(), 3u);
  EXPECT_EQ(s.steps[14].conditions[2].field, "gain:products:Works/Output");
  // Step numbers count from 1 while the vector counts from 0, so s.steps[0] is step 1. Error
  // messages use the same numbering.
  for (int i = 0; i < 15; ++i) EXPECT_EQ(s.steps[i].number, i + 1);
}

TEST(ScenarioParse, KnowsTheHudCountersAndTheTextOfAnyLabel) {
  // The accepted names include a prefix on top of a prefix: gain: may stand before products:,
  // which has its own argument.
  for (const char* field : {"hud:money", "hud:inventory", "hud:island", "hud:ticket", "text:MainHud/Money/Text",
                            "text:Sign", "gain:products:Works/Output"})
    EXPECT_TRUE(IsKnownField(field)) << field;
  // A prefix needs something after it, and hud: takes known counter names with exact case, so
  // "hud:Money" fails where "hud:money" passes.
  for (const char* field : {"hud:", "hud:wealth", "hud:Money", "text:", "hud"})
    EXPECT_FALSE(IsKnownField(field)) << field;
  const ScenarioParseResult r = ParseScenario(R"([{"expect": {"hud:inventory": "3/8", "text:Sign/Text": "Open"}}])");
  ASSERT_TRUE(r.ok()) << r.errors.front();
  // The expected value stays the string "3/8", since counters are compared as the text they show.
  EXPECT_EQ(r.scenario.steps[0].conditions[0].value, "3/8");
}

TEST(ScenarioParse, AcceptsABareListAndOneStepPerLine) {
  ScenarioParseResult r = ParseScenario(R"([{"stand": 1}, {"expect": {"money": 30}}])");
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.scenario.steps.size(), 2u);
  EXPECT_FALSE(r.scenario.seed);

  // This text is not one JSON document but one object per line. The comment line and the blank
  // line yield no step, so two steps remain out of four lines.
  r = ParseScenario("// steps\n{\"stand\": 1}\n\n{\"key\": \"U\"}\n");
  ASSERT_TRUE(r.ok()) << r.errors.front();
  ASSERT_EQ(r.scenario.steps.size(), 2u);
  EXPECT_EQ(r.scenario.steps[1].kind, StepKind::Key);
}

// The text is a std::string because some cases are assembled at run time around Nested(); the
// expected parts are all literals, so a pointer is enough.
struct BadScenario {
  std::string text;
  const char* errorPart;
};

// Nested(3) gives "[[[]]]". With 50000 levels the text is far beyond the limit of 256, and a
// reader that recursed once per level could run out of stack before reporting anything.
std::string Nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

TEST(ScenarioParse, NamesTheStepAndTheMistake) {
  // Some cases rest on a rule. The stick [1, 1] has length 1.41 and so leaves the unit disc.
  // "timeout" does not count as an action, so a step holding nothing else names none. A gain
  // cannot be marked or nested in another gain. 1e400 exceeds the largest double, about 1.8e308.
  // Paths such as /steps/0/print count from 0, while "step 1" counts from 1.
  const BadScenario cases[] = {
      {R"({"steps": [{"stand": 1}, {"jump": 2}]})", "step 2: unknown step \"jump\""},
      {R"({"steps": [{"stand": 1, "key": "U"}]})", "step 1: has two actions"},
      {R"({"steps": [{"timeout": 3}]})", "step 1: names no action"},
      {R"({"steps": [{"stand": -1}]})", "stand needs a number of seconds >= 0"},
      {R"({"steps": [{"hold": [0, 1]}]})", "hold needs \"seconds\""},
      {R"({"steps": [{"hold": [1, 1], "seconds": 1}]})", "outside the unit disc"},
      {R"({"steps": [{"stand": 1, "timeout": 2}]})", "\"timeout\" goes with walk_to and wait_until"},
      {R"({"steps": [{"key": "NoSuchKey"}]})", "unknown key \"NoSuchKey\""},
      {R"({"steps": [{"walk_to": {"node": "a", "point": [0, 0, 0]}}]})", "exactly one of node, nearest and point"},
      {R"({"steps": [{"walk_to": {"node": "a", "tag": "t"}}]})", "tag goes with nearest"},
      {R"({"steps": [{"walk_to": {"point": [0, 0]}}]})", "walk_to point needs [x, y, z]"},
      {R"({"steps": [{"expect": {"monye": 30}}]})", "unknown field \"monye\""},
      {R"({"steps": [{"expect": {"prefs:": 30}}]})", "unknown field \"prefs:\""},
      {R"({"steps": [{"expect": {"money": {">=": "lots"}}}]})", "money: >= needs a number"},
      {R"({"steps": [{"expect": {}}]})", "expect needs {field: condition"},
      {R"({"steps": [{"print": ["money", "wealth"]}]})", "print: unknown field \"wealth\""},
      {R"({"steps": [{"restart": false}]})", "restart takes true"},
      {R"({"steps": [{"mark": []}]})", "mark needs a list of fields"},
      {R"({"steps": [{"mark": ["money", "wealth"]}]})", "mark: unknown field \"wealth\""},
      {R"({"steps": [{"mark": ["gain:money"]}]})", "mark: unknown field \"gain:money\""},
      {R"({"steps": [{"expect": {"gain:gain:money": 1}}]})", "unknown field \"gain:gain:money\""},
      {R"({"steps": [{"expect": {"gain:wealth": 1}}]})", "unknown field \"gain:wealth\""},
      {R"({"steps": [{"expect": {"node:": [0, 0, 0]}}]})", "unknown field \"node:\""},
      {R"({"steps": [{"print": ["products:"]}]})", "print: unknown field \"products:\""},
      {R"({"steps": [{"expect": {"text:": "Chop trees"}}]})", "unknown field \"text:\""},
      {R"({"steps": [{"print": ["text:"]}]})", "print: unknown field \"text:\""},
      {R"({"steps": [{"expect": {"hud:wealth": "9"}}]})", "unknown field \"hud:wealth\""},
      {R"({"steps": [{"autoplay": 0}]})", "autoplay needs a number of seconds > 0"},
      {R"({"seed": -1, "steps": []})", "seed needs a whole number"},
      {R"({"speed": 2, "steps": []})", "unknown key \"speed\""},
      {R"({"seed": 1})", "no \"steps\""},
      {"{\"stand\": 1}\n{oops\n", "line 2: not JSON"},
      {R"({"steps": [{"print": )" + Nested(50000) + "}]}",
       "nested deeper than 256 levels (at /steps/0/print/0/0/0/..."},
      {R"({"steps": [{"expect": {"money": )" + Nested(50000) + "}}]}",
       "nested deeper than 256 levels (at /steps/0/expect/money/0/0/..."},
      {"{\"stand\": 1}\n{\"print\": " + Nested(50000) + "}\n",
       "line 2: nested deeper than 256 levels (at /print/0/"},
      {R"({"steps": [{"stand": 1e400}]})", "number 1e400 is out of range (at /steps/0/stand)"},
      {"", "the file holds no steps"},
      {"  // only a comment\n", "the file holds no steps"},
  };
  for (const BadScenario& c : cases) {
    const ScenarioParseResult r = ParseScenario(c.text);
    // An ASSERT, so an accepted text ends the test before its empty error list could be read for a
    // message.
    ASSERT_FALSE(r.ok()) << c.text;
    bool found = false;
    // One text may give several errors; it is enough that one of them contains the expected part.
    for (const std::string& e : r.errors) found = found || e.find(c.errorPart) != std::string::npos;
    EXPECT_TRUE(found) << c.text << " -> " << r.errors.front();
  }
}

TEST(ScenarioParse, ReportsEveryBadStepNotJustTheFirst) {
  const ScenarioParseResult r = ParseScenario(R"({"steps": [{"jump": 1}, {"stand": 1}, {"key": 3}]})");
  // Parsing goes on after a bad step: the good second step adds no error, and the two messages
  // keep the order of the steps.
  ASSERT_EQ(r.errors.size(), 2u);
  EXPECT_NE(r.errors[0].find("step 1"), std::string::npos);
  EXPECT_NE(r.errors[1].find("step 3"), std::string::npos);
}

}  // namespace
}  // namespace isles
