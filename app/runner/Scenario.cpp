/*
 * Turns scenario text into a Scenario, or into messages that say what is wrong with it.
 * ReadDocument makes one ordered JSON value of the text, ParseScenario reads its top-level keys,
 * and a fresh StepParser then handles each step. The parsers append to the one error list of the
 * result. A bad step is reported and left out while the following steps are still checked, so one
 * pass can report problems in several steps. Since the step list may then have gaps, callers must
 * look at ok() before playing it.
 */
#include "app/runner/Scenario.h"

#include <cmath>
#include <limits>
#include <sstream>

#include "engine/data/JsonText.h"

namespace isles {
namespace {
using json = nlohmann::ordered_json;

// Fields that are matched as whole names; the forms with a free part after a prefix are handled in
// IsKnownField. ReadField must answer each name listed here, or a scenario would pass parsing and
// then read the field as unknown while it plays.
constexpr std::string_view kFields[] = {
    "time",     "money",  "island",  "ticket", "carried",   "carried_kinds", "capacity",   "built",
    "position", "volume", "haptics", "camera", "hud:money", "hud:inventory", "hud:island", "hud:ticket"};

bool IsNumber(const json& value) { return value.is_number(); }

// Accepts exactly three numbers and nothing else. The items are checked before conversion because
// get<float> throws on a string, while callers expect an empty optional that they can turn into a
// message with the step's number.
std::optional<engine::Vec3> ReadVec3(const json& value) {
  if (!value.is_array() || value.size() != 3) return std::nullopt;
  for (const json& item : value)
    if (!item.is_number()) return std::nullopt;
  return engine::Vec3(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
}

// Parses a single step. Action stores the kind in kind_, which Modifiers and the switch in Parse
// then rely on, so the action must be found first. The readers for the individual actions share
// one contract: they return false only after Fail has added a message, so Parse can drop the step
// without adding another.
class StepParser {
 public:
  StepParser(int number, std::vector<std::string>& errors) : number_(number), errors_(errors) {}

  std::optional<Step> Parse(const json& item) {
    if (!item.is_object()) return Fail("a step is a JSON object such as {\"stand\": 1}");
    Step step;
    step.number = number_;
    // Points at a literal in Action's static table, not at the key being iterated, so it is still
    // valid after the loop.
    const char* action = nullptr;
    // Finds the one key that is an action, whatever the key order. {"seconds": 2, "hold": [0, 1]}
    // skips "seconds" and settles on "hold". The test for a second action comes before the lookup,
    // so {"stand": 1, "foo": 2} is reported as two actions and not as an unknown step.
    for (const auto& [key, value] : item.items()) {
      if (key == "timeout" || key == "seconds" || key == "comment") continue;
      if (action != nullptr) return Fail("has two actions, \"" + std::string(action) + "\" and \"" + key + "\"");
      action = Action(key);
      if (action == nullptr) return Fail("unknown step \"" + key + "\"");
    }
    if (action == nullptr) return Fail("names no action");
    const json& value = item.at(action);
    // Must be set before the switch, because Conditions takes the name for its messages from
    // step.kind.
    step.kind = kind_;
    if (!Modifiers(item, step)) return std::nullopt;
    bool ok = false;
    switch (kind_) {
      case StepKind::WalkTo: ok = WalkTo(value, step); break;
      case StepKind::Hold: ok = Hold(value, step); break;
      case StepKind::Stand: ok = Seconds(value, step, "stand", true); break;
      case StepKind::Key: ok = KeyStep(value, step); break;
      case StepKind::Click: ok = Click(value, step); break;
      case StepKind::WaitUntil:
      case StepKind::Expect: ok = Conditions(value, step); break;
      case StepKind::Print: ok = Print(value, step); break;
      case StepKind::Restart:
      // Only the literal true is accepted; 1 and "true" are refused. The comma expression is
      // needed because Fail returns nullopt, which does not convert to bool.
      case StepKind::Crash: ok = value == json(true) || (Fail(std::string(action) + " takes true"), false); break;
      case StepKind::Autoplay: ok = Seconds(value, step, "autoplay", false); break;
      case StepKind::Mark: ok = Mark(value, step); break;
    }
    if (!ok) return std::nullopt;
    return step;
  }

 private:
  // Returns nullopt so that Parse can report and leave in one statement. Readers that return bool
  // write "Fail(...), false" for the same effect.
  std::nullopt_t Fail(const std::string& message) {
    errors_.push_back("step " + std::to_string(number_) + ": " + message);
    return std::nullopt;
  }

  // Sets kind_ as a side effect and returns the table's own copy of the name, or null when the key
  // is no action, in which case kind_ keeps its old value. The names here and those in ToString
  // have to stay the same, or messages would name a step differently from the file.
  const char* Action(const std::string& key) {
    static const std::pair<const char*, StepKind> kActions[] = {
        {"walk_to", StepKind::WalkTo}, {"hold", StepKind::Hold},         {"stand", StepKind::Stand},
        {"key", StepKind::Key},        {"click", StepKind::Click},       {"wait_until", StepKind::WaitUntil},
        {"print", StepKind::Print},    {"expect", StepKind::Expect},     {"restart", StepKind::Restart},
        {"crash", StepKind::Crash},    {"autoplay", StepKind::Autoplay}, {"mark", StepKind::Mark}};
    for (const auto& [name, kind] : kActions) {
      if (key == name) {
        kind_ = kind;
        return name;
      }
    }
    return nullptr;
  }

  // "timeout" goes with walk_to and wait_until, "seconds" with hold.
  bool Modifiers(const json& item, Step& step) {
    // step.seconds has two meanings: a time limit for these two kinds, a duration for the others.
    // A step has only one of them, so the field can be shared.
    const bool timed = kind_ == StepKind::WalkTo || kind_ == StepKind::WaitUntil;
    if (item.contains("timeout")) {
      if (!timed) return Fail("\"timeout\" goes with walk_to and wait_until only"), false;
      const json& t = item.at("timeout");
      // The type test comes first because get<double> throws on a string. Zero, negative and
      // infinite values are refused, so a timed step has a limit that ends.
      if (!IsNumber(t) || !(t.get<double>() > 0.0) || !std::isfinite(t.get<double>()))
        return Fail("\"timeout\" needs a number of seconds > 0"), false;
      step.seconds = t.get<double>();
    } else if (timed) {
      // A timed step without "timeout" gets the default of its kind, so waiting is bounded even
      // when the scenario does not say so.
      step.seconds = kind_ == StepKind::WalkTo ? kDefaultWalkTimeout : kDefaultWaitTimeout;
    }
    if (item.contains("seconds")) {
      if (kind_ != StepKind::Hold) return Fail("\"seconds\" goes with hold only"), false;
      const json& s = item.at("seconds");
      if (!IsNumber(s) || !(s.get<double>() > 0.0) || !std::isfinite(s.get<double>()))
        return Fail("\"seconds\" needs a number > 0"), false;
      step.seconds = s.get<double>();
    } else if (kind_ == StepKind::Hold) {
      // Unlike a timeout, the length of a hold has no default and must be written out.
      return Fail("hold needs \"seconds\""), false;
    }
    return true;
  }

  bool WalkTo(const json& value, Step& step) {
    if (!value.is_object() || value.empty())
      return Fail("walk_to takes {\"node\": ...}, {\"nearest\": ..., \"tag\": ...} or {\"point\": [x, y, z]}"),
             false;
    WalkTarget& target = step.target;
    // Counts the ways the target is given, since each one overwrites target.kind. {"node": "A",
    // "point": [0, 0, 0]} counts 2 and {"tag": "Tree"} counts 0; both are refused after the loop.
    int kinds = 0;
    for (const auto& [key, v] : value.items()) {
      if (key == "node") {
        if (!v.is_string() || v.get<std::string>().empty()) return Fail("walk_to node needs a path or name"), false;
        target.kind = WalkTarget::Kind::Node;
        target.node = v.get<std::string>();
        ++kinds;
      } else if (key == "nearest") {
        if (!v.is_string() || v.get<std::string>().empty()) return Fail("walk_to nearest needs a class name"), false;
        target.kind = WalkTarget::Kind::Nearest;
        target.componentType = v.get<std::string>();
        ++kinds;
      } else if (key == "point") {
        const std::optional<engine::Vec3> point = ReadVec3(v);
        if (!point) return Fail("walk_to point needs [x, y, z]"), false;
        target.kind = WalkTarget::Kind::Point;
        target.point = *point;
        ++kinds;
      } else if (key == "tag") {
        if (!v.is_string()) return Fail("walk_to tag needs a string"), false;
        target.tag = v.get<std::string>();
      } else {
        return Fail("walk_to does not know \"" + key + "\""), false;
      }
    }
    if (kinds != 1) return Fail("walk_to needs exactly one of node, nearest and point"), false;
    // Checked after the loop because "tag" may stand before "nearest" in the file, when the kind
    // is not known yet.
    if (target.tag && target.kind != WalkTarget::Kind::Nearest) return Fail("walk_to tag goes with nearest"), false;
    return true;
  }

  bool Hold(const json& value, Step& step) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
      return Fail("hold needs a direction [dx, dy]"), false;
    step.direction = engine::Vec2(value[0].get<float>(), value[1].get<float>());
    const float length = std::sqrt(step.direction.x * step.direction.x + step.direction.y * step.direction.y);
    // The slack lets rounded diagonals through: [0.70711, 0.70711] has a length of about 1.000005
    // and passes, while [1, 1] with about 1.414 is refused. A zero direction is accepted.
    if (length > 1.0f + 1e-4f) return Fail("hold's direction lies outside the unit disc"), false;
    return true;
  }

  // Shared by stand and autoplay, which differ only at zero: {"stand": 0} is accepted and
  // {"autoplay": 0} is refused. The name is used for the message only.
  bool Seconds(const json& value, Step& step, const char* name, bool zeroAllowed) {
    const bool fine = value.is_number() && std::isfinite(value.get<double>()) &&
                      (zeroAllowed ? value.get<double>() >= 0.0 : value.get<double>() > 0.0);
    if (!fine)
      return Fail(std::string(name) + " needs a number of seconds" + (zeroAllowed ? " >= 0" : " > 0")), false;
    step.seconds = value.get<double>();
    return true;
  }

  bool KeyStep(const json& value, Step& step) {
    if (!value.is_string()) return Fail("key needs a key name such as \"U\" or \"Escape\""), false;
    // The name is resolved while parsing, so a misspelt key is reported before the scenario starts
    // and the step carries the key itself.
    const std::optional<engine::Key> key = engine::KeyFromName(value.get<std::string>());
    if (!key) return Fail("unknown key \"" + value.get<std::string>() + "\""), false;
    step.key = *key;
    return true;
  }

  bool Click(const json& value, Step& step) {
    if (!value.is_string() || value.get<std::string>().empty())
      return Fail("click needs the button's node path"), false;
    step.path = value.get<std::string>();
    return true;
  }

  bool Print(const json& value, Step& step) {
    // A single string is wrapped, so {"print": "money"} means the same as {"print": ["money"]}.
    // Any other value that is not a list fails the next test.
    const json list = value.is_string() ? json::array({value}) : value;
    if (!list.is_array() || list.empty()) return Fail("print needs a list of fields"), false;
    for (const json& field : list) {
      if (!field.is_string() || !IsKnownField(field.get<std::string>()))
        return Fail("print: unknown field " + engine::JsonPreview(field)), false;
      step.fields.push_back(field.get<std::string>());
    }
    return true;
  }

  bool Mark(const json& value, Step& step) {
    const json list = value.is_string() ? json::array({value}) : value;
    if (!list.is_array() || list.empty()) return Fail("mark needs a list of fields"), false;
    for (const json& field : list) {
      // Takes the same fields as print except gain: ones, because a mark records the value that
      // gains are later measured from. The string test has to come first, as get<std::string>
      // throws on other types.
      const bool known = field.is_string() && IsKnownField(field.get<std::string>()) &&
                         field.get<std::string>().rfind("gain:", 0) != 0;
      if (!known) return Fail("mark: unknown field " + engine::JsonPreview(field)), false;
      step.fields.push_back(field.get<std::string>());
    }
    return true;
  }
  // Makes one condition per field, in file order because the JSON type keeps it. The first bad
  // field rejects the whole step.
  bool Conditions(const json& value, Step& step) {
    const char* name = ToString(step.kind);
    if (!value.is_object() || value.empty())
      return Fail(std::string(name) + " needs {field: condition, ...}"), false;
    for (const auto& [field, want] : value.items()) {
      if (!IsKnownField(field)) return Fail(std::string(name) + ": unknown field \"" + field + "\""), false;
      Condition condition;
      condition.field = field;
      if (!ConditionOf(want, condition)) return false;
      step.conditions.push_back(std::move(condition));
    }
    return true;
  }

  bool ConditionOf(const json& want, Condition& condition) {
    // A bare number, string, boolean, array or null is a test for equality; it relies on Equal
    // being the default operator of Condition.
    if (!want.is_object()) {
      condition.value = want;
      return true;
    }
    if (want.contains("near")) {
      const std::optional<engine::Vec3> point = ReadVec3(want.at("near"));
      const json within = want.value("within", json(0.6));
      // Only "near" alone or "near" with "within" passes. The size tests catch a misspelt key:
      // {"near": [1, 0, 2], "radius": 3} is refused and does not quietly use 0.6.
      if (!point || !within.is_number() || within.get<double>() < 0.0 || want.size() > 2 ||
          (want.size() == 2 && !want.contains("within")))
        return Fail(condition.field + ": near takes {\"near\": [x, y, z], \"within\": metres}"), false;
      condition.op = CompareOp::Near;
      // Stays JSON so that Describe can print it as written. Evaluate indexes it without checking
      // again and depends on ReadVec3 having accepted it here.
      condition.value = want.at("near");
      condition.within = within.get<double>();
      return true;
    }
    static const std::pair<const char*, CompareOp> kOps[] = {{"==", CompareOp::Equal},   {"!=", CompareOp::NotEqual},
                                                             {">=", CompareOp::AtLeast}, {"<=", CompareOp::AtMost},
                                                             {">", CompareOp::Above},    {"<", CompareOp::Below}};
    // Only an object with exactly one key can be an operator. {">=": 8} matches the table, while
    // {"Log": 3} also has one key but matches no name and falls through to the plain value below.
    if (want.size() == 1) {
      for (const auto& [name, op] : kOps) {
        if (!want.contains(name)) continue;
        const json& v = want.at(name);
        const bool ordered = op != CompareOp::Equal && op != CompareOp::NotEqual;
        // Evaluate converts the wanted value to double without a type test, so a string after an
        // ordering operator must be stopped here. Equality takes a value of any type.
        if (ordered && !v.is_number()) return Fail(condition.field + ": " + name + " needs a number"), false;
        condition.op = op;
        condition.value = v;
        return true;
      }
    }
    // Any other object is a value to compare with (carried_kinds is one).
    condition.value = want;
    return true;
  }

  int number_;
  std::vector<std::string>& errors_;
  StepKind kind_ = StepKind::Stand;
};

// A whole document, or (when that does not parse) one step per non-blank line. A value too deep or too
// large for the reader is reported as it is rather than retried line by line.
std::optional<json> ReadDocument(std::string_view text, std::vector<std::string>& errors) {
  const engine::JsonTextOptions options{.allowComments = true};
  engine::JsonTextError error;
  // The whole text is tried first, so a document spread over many lines is never split. Only a
  // syntax error leads on to reading by line.
  if (std::optional<json> document = engine::ParseJsonText<json>(text, error, options)) return document;
  if (error.kind != engine::JsonTextError::Kind::Syntax) {
    errors.push_back(error.Describe());
    return std::nullopt;
  }
  json steps = json::array();
  std::istringstream lines{std::string(text)};
  std::string line;
  int lineNumber = 0;
  while (std::getline(lines, line)) {
    ++lineNumber;
    // The carriage return is skipped as well because getline leaves it at the end of lines with
    // Windows endings, where an empty line would otherwise be parsed as JSON.
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line.compare(first, 2, "//") == 0) continue;
    std::optional<json> step = engine::ParseJsonText<json>(line, error, options);
    if (!step) {
      const bool syntax = error.kind == engine::JsonTextError::Kind::Syntax;
      errors.push_back("line " + std::to_string(lineNumber) + ": " +
                       (syntax ? std::string("not JSON (a scenario is one JSON document, or one JSON step per line)")
                               : error.message + (error.pointer.empty() ? "" : " (at " + error.pointer + ")")));
      // Reading stops at the first bad line, whereas faults inside well-formed steps are collected
      // by ParseScenario.
      return std::nullopt;
    }
    steps.push_back(std::move(*step));
  }
  // Reached when the text has only blank lines and comments. An empty JSON array does not come
  // this way and gives a scenario without steps and without errors.
  if (steps.empty()) {
    errors.push_back("the file holds no steps");
    return std::nullopt;
  }
  return steps;
}
}  // namespace

const char* ToString(StepKind kind) {
  switch (kind) {
    case StepKind::WalkTo: return "walk_to";
    case StepKind::Hold: return "hold";
    case StepKind::Stand: return "stand";
    case StepKind::Key: return "key";
    case StepKind::Click: return "click";
    case StepKind::WaitUntil: return "wait_until";
    case StepKind::Print: return "print";
    case StepKind::Expect: return "expect";
    case StepKind::Restart: return "restart";
    case StepKind::Crash: return "crash";
    case StepKind::Autoplay: return "autoplay";
    case StepKind::Mark: return "mark";
  }
  // Reached only for a value outside the enum. The switch has no default case, which lets
  // compilers warn when a new kind is not handled.
  return "?";
}

bool IsKnownField(std::string_view field) {
  // Strips one gain: and checks the rest. "gain:money" depends on "money" and is known;
  // "gain:gain:money" is refused, which also keeps the recursion one level deep. A bare "gain:"
  // leaves an empty name, which is unknown.
  if (field.rfind("gain:", 0) == 0) {
    const std::string_view measured = field.substr(5);
    return measured.rfind("gain:", 0) != 0 && IsKnownField(measured);
  }
  // What follows the prefix only has to be non-empty. Whether the key or node exists depends on
  // the running game and shows when the field is read.
  for (std::string_view prefix : {"prefs:", "node:", "products:", "text:"})
    if (field.rfind(prefix, 0) == 0) return field.size() > prefix.size();
  for (std::string_view known : kFields)
    if (field == known) return true;
  return false;
}

ScenarioParseResult ParseScenario(std::string_view text) {
  ScenarioParseResult result;
  std::optional<json> document = ReadDocument(text, result.errors);
  if (!document) return result;

  // Points into document, which therefore has to live until the steps are parsed. A bare array is
  // used as it is; an object moves the pointer to its "steps" member.
  const json* steps = &*document;
  if (document->is_object()) {
    for (const auto& [key, value] : document->items()) {
      if (key == "seed") {
        // Requires a value stored as an unsigned integer, so negative and fractional numbers are
        // refused. Like the other key errors, this one does not end the loop, so later keys are
        // still checked.
        if (!value.is_number_unsigned()) {
          result.errors.push_back("seed needs a whole number >= 0");
        } else {
          result.scenario.seed = value.get<std::uint64_t>();
        }
      } else if (key == "new_game") {
        if (!value.is_boolean())
          result.errors.push_back("new_game needs true or false");
        else
          result.scenario.newGame = value.get<bool>();
      } else if (key == "scene") {
        if (!value.is_string() || value.get<std::string>().empty())
          result.errors.push_back("scene needs a resource path");
        else
          result.scenario.scene = value.get<std::string>();
      } else if (key != "steps" && key != "comment") {
        result.errors.push_back("unknown key \"" + key + "\" (a scenario has seed, new_game, scene and steps)");
      }
    }
    if (!document->contains("steps")) {
      result.errors.push_back("no \"steps\"");
      return result;
    }
    steps = &document->at("steps");
  }
  if (!steps->is_array()) {
    result.errors.push_back("\"steps\" needs a list of steps");
    return result;
  }
  int number = 0;
  for (const json& item : *steps) {
    // The number goes up for refused steps too, so it stays the position in the file. If step 2 is
    // refused, step 3 is stored at index 1 but keeps number 3.
    StepParser parser(++number, result.errors);
    if (std::optional<Step> step = parser.Parse(item)) result.scenario.steps.push_back(std::move(*step));
  }
  return result;
}

}  // namespace isles
