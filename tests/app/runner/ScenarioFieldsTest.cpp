/*
 * Judges parsed conditions against values made up in the test, so no session or scene is needed.
 * Conditions go through ParseScenario as a scenario file's would, then Evaluate compares each with
 * a FieldValue and words the failure. The last fixture covers the other half, reading a prefs
 * value back as JSON with its stored type.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "app/runner/ScenarioFields.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"

namespace isles {
namespace {
using ojson = nlohmann::ordered_json;

// Wraps one condition in a one-step scenario: "money" and "30" become {"steps": [{"expect":
// {"money": 30}}]}. `want` is raw JSON, so a string needs its own quotes. If parsing fails the
// test is marked failed and an empty Condition is returned, since there is no step to index.
Condition Parsed(const char* field, const char* want) {
  const ScenarioParseResult r =
      ParseScenario(std::string(R"({"steps": [{"expect": {")") + field + "\": " + want + "}}]}");
  EXPECT_TRUE(r.ok()) << want;
  return r.ok() ? r.scenario.steps[0].conditions[0] : Condition{};
}

struct Case {
  const char* field;
  const char* want;
  ojson actual;
  bool holds;
};

TEST(ScenarioConditions, CompareAsWritten) {
  // For the ground plane, (0.6, 0.7) lies about 0.92 from the centre and is within 1, although the
  // heights differ by 5; (0.8, 0.8) lies about 1.13 away and is not. Without "within", a distance
  // of 0.5 still counts as near.
  const Case cases[] = {
      {"money", "30", 30, true},
      {"money", "30", 29, false},
      {"money", "{\">=\": 30}", 30, true},
      {"money", "{\">=\": 30}", 29, false},
      {"money", "{\"<=\": 30}", 31, false},
      {"money", "{\">\": 30}", 30, false},
      {"money", "{\"<\": 30}", 29, true},
      {"money", "{\"!=\": 30}", 31, true},
      {"money", "{\"==\": 30}", 30, true},
      // Floats within 1e-4 are equal, also at the edges of >= and <.
      {"time", "1.5", 1.50004, true},
      {"time", "1.5", 1.5002, false},
      {"time", "{\">=\": 2}", 1.99996, true},
      {"time", "{\"<\": 2}", 1.99996, false},
      // Positions: per axis within 0.01, or near in the ground plane.
      {"position", "[1, 0, 2]", ojson::array({1.005, 0.0, 1.995}), true},
      {"position", "[1, 0, 2]", ojson::array({1.02, 0.0, 2.0}), false},
      {"position", "{\"near\": [0, 5, 0], \"within\": 1}", ojson::array({0.6, 0.0, 0.7}), true},
      {"position", "{\"near\": [0, 0, 0], \"within\": 1}", ojson::array({0.8, 0.0, 0.8}), false},
      {"position", "{\"near\": [0, 0, 0]}", ojson::array({0.5, 0.0, 0.0}), true},
      // Objects are equal whatever the order of their keys.
      {"carried_kinds", "{\"Log\": 2, \"Stone\": 1}", ojson{{"Stone", 1}, {"Log", 2}}, true},
      {"carried_kinds", "{\"Log\": 2}", ojson{{"Log", 3}}, false},
      // A string where a number is compared, and a missing prefs key.
      {"prefs:name", "\"ann\"", "ann", true},
      {"prefs:name", "{\">=\": 1}", "ann", false},
      {"prefs:gone", "null", ojson(), true},
      {"prefs:gone", "0", ojson(), false},
  };
  for (const Case& c : cases) {
    const Condition condition = Parsed(c.field, c.want);
    // The second member is the reason a value is unknown; empty means the value is known, even
    // when it is null, as for a missing prefs key.
    const Verdict verdict = Evaluate(condition, FieldValue{c.actual, {}});
    EXPECT_EQ(verdict.holds, c.holds) << c.field << " " << c.want << " vs " << c.actual.dump();
    if (!verdict.holds) {
      EXPECT_NE(verdict.message.find(c.field), std::string::npos) << verdict.message;
    }
  }
}

TEST(ScenarioConditions, AFieldTheGameCannotReportNeverHoldsAndSaysWhy) {
  // Any real count would satisfy >= 0, so it can fail only because the value is unknown.
  const Condition condition = Parsed("carried", "{\">=\": 0}");
  const Verdict verdict = Evaluate(condition, FieldValue{ojson(), "no player yet"});
  EXPECT_FALSE(verdict.holds);
  EXPECT_EQ(verdict.message, "carried is unknown (no player yet), expected >= 0");
}

TEST(ScenarioConditions, FailureMessagesShowTheValueAndTheWish) {
  const Verdict verdict = Evaluate(Parsed("money", "{\">=\": 30}"), FieldValue{25, {}});
  EXPECT_EQ(verdict.message, "money is 25, expected >= 30");
}

class PrefsValues : public ::testing::Test {
 protected:
  // The constructor body runs once `store_` is built and the destructor body before it is
  // destroyed, so Prefs does not hold a pointer to a dead store.
  PrefsValues() { engine::Prefs::Use(&store_); }
  ~PrefsValues() override { engine::Prefs::Use(nullptr); }
  engine::MemoryPrefsStore store_;
};

TEST_F(PrefsValues, ReadBackWithTheTypeTheyWereStoredAs) {
  store_.SetInt("i", -7);
  // INT_MIN, and the empty string below, could pass for a getter's "not there" default. They must
  // come back as themselves; null is kept for a missing key.
  store_.SetInt("min", INT_MIN);
  store_.SetFloat("f", 0.25f);
  store_.SetString("s", "42");
  store_.SetString("empty", "");
  EXPECT_EQ(ReadPrefsValue("i"), ojson(-7));
  EXPECT_EQ(ReadPrefsValue("min"), ojson(INT_MIN));
  // 0.25 is exact in binary, so plain equality is enough.
  EXPECT_EQ(ReadPrefsValue("f"), ojson(0.25f));
  EXPECT_TRUE(ReadPrefsValue("f").is_number_float());
  EXPECT_EQ(ReadPrefsValue("s"), ojson("42"));
  EXPECT_EQ(ReadPrefsValue("empty"), ojson(""));
  EXPECT_TRUE(ReadPrefsValue("missing").is_null());
}

}  // namespace
}  // namespace isles
