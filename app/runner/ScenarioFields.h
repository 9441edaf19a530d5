#pragma once
// The scenario runner's view of the game: a field's current value as JSON, and whether a condition holds.
// A field the running game cannot report (no player, no sites yet) reads as null with the reason.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/runner/Scenario.h"

namespace isles {

class GameSession;

struct FieldValue {
  nlohmann::ordered_json value;  // null when unavailable
  std::string unavailable;       // why, when it is
};

// The values mark steps took, by field name; gain: fields read against them.
using FieldMarks = std::map<std::string, double, std::less<>>;

// `scenarioSeconds` is what "time" reads: simulated seconds since the scenario began, across restarts.
// gain: fields are unavailable without `marks`, or before a mark step named their field.
FieldValue ReadField(std::string_view field, GameSession& session, double scenarioSeconds,
                     const FieldMarks* marks = nullptr);

// The value of a prefs key as stored (int, float or string); null when the key is missing.
nlohmann::ordered_json ReadPrefsValue(std::string_view key);

struct Verdict {
  bool holds = false;
  std::string message;  // "money is 25, expected >= 30"
};

Verdict Evaluate(const Condition& condition, const FieldValue& actual);

// The condition as written back, for messages: ">= 30", "== \"Log\"", "near [1,0,2] within 0.6".
std::string Describe(const Condition& condition);

}  // namespace isles
