#pragma once
// A scenario: a seeded list of steps played on the game as a player would (walk, hold the stick, press keys
// and buttons, wait) with checks of the game's state. End-to-end tests, bug reports and benchmarks use the
// same files. ParseScenario checks the whole file before anything runs; ScenarioRunner.h plays it.
//
//   {"seed": 7, "new_game": true, "steps": [
//     {"walk_to": {"nearest": "MainResource", "tag": "Tree"}, "timeout": 20},
//     {"hold": [0, 1], "seconds": 2}, {"stand": 1.5}, {"key": "U"}, {"click": "Canvas/Shop/Buy"},
//     {"wait_until": {"carried": {">=": 8}}, "timeout": 60},
//     {"print": ["money", "position", "prefs:island-2-unlocked"]},
//     {"expect": {"money": {">=": 30}, "island": 1}},
//     {"restart": true}, {"crash": true}, {"autoplay": 120},
//     {"mark": ["money", "products:Works/Output"]}, {"stand": 30}, {"expect": {"gain:money": {">": 0}}}]}
//
// "scene" (optional) names the scene to play instead of the game's main one. The file may also be a bare
// JSON array of steps, or one step per line; // comments are allowed. Walk
// targets: {"node": path-or-name}, {"nearest": ComponentClass, "tag": t}, {"point": [x, y, z]}. Conditions:
// a value (equal; numbers within 1e-4, positions within 0.01 per axis; null: a prefs key that is not there),
// {">=": v}, {"<=": v}, {">": v}, {"<": v}, {"==": v}, {"!=": v}, or {"near": [x, y, z], "within": metres}
// for positions (in the ground plane; within defaults to 0.6).
// Fields: time, money, island, ticket, carried, carried_kinds, capacity, built, position, volume (the
// mixer's master volume, 0..1), haptics (whether haptic taps are on), camera (the name of the virtual camera
// on screen), prefs:KEY,
// node:PATH (that node's position), products:PATH (the products held by the first product container on that
// node), text:PATH (the text of the label on that node), hud:money, hud:inventory, hud:island and hud:ticket
// (the HUD's counters as the player reads them: "36", "3/8"; unknown while hidden), and gain:FIELD (a number
// field's change since the last mark step that named it). Node paths are found as ScenarioNodes.h says.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/input/Keyboard.h"

namespace isles {

enum class StepKind { WalkTo, Hold, Stand, Key, Click, WaitUntil, Print, Expect, Restart, Crash, Autoplay, Mark };
const char* ToString(StepKind kind);

struct WalkTarget {
  enum class Kind { Node, Nearest, Point };
  Kind kind = Kind::Point;
  std::string node;           // Node: a path from a scene root, or a name found anywhere
  std::string componentType;  // Nearest: a registered component class
  std::optional<std::string> tag;
  engine::Vec3 point{0.0f};  // Point
};

enum class CompareOp { Equal, NotEqual, AtLeast, AtMost, Above, Below, Near };

struct Condition {
  std::string field;
  CompareOp op = CompareOp::Equal;
  nlohmann::ordered_json value;
  double within = 0.0;  // Near: metres
};

struct Step {
  StepKind kind = StepKind::Stand;
  int number = 0;  // 1-based position in the file
  WalkTarget target;
  double seconds = 0.0;  // hold, stand, autoplay; the timeout of walk_to and wait_until
  engine::Vec2 direction{0.0f};
  engine::Key key = engine::Key::Space;
  std::string path;                   // click
  std::vector<Condition> conditions;  // wait_until, expect
  std::vector<std::string> fields;    // print, mark
};

struct Scenario {
  std::optional<std::uint64_t> seed;
  std::string scene;  // a resource path ("scenes/Demo"); empty: the game's main scene
  bool newGame = false;
  std::vector<Step> steps;
};

struct ScenarioParseResult {
  Scenario scenario;
  std::vector<std::string> errors;  // "steps[3]: ..." one per problem
  bool ok() const { return errors.empty(); }
};

ScenarioParseResult ParseScenario(std::string_view text);

// time, money, ..., the hud: counters, prefs:KEY, node:PATH, products:PATH and text:PATH with a non-empty key
// or path, and gain: of any of these but another gain.
bool IsKnownField(std::string_view field);

inline constexpr double kDefaultWalkTimeout = 30.0;
inline constexpr double kDefaultWaitTimeout = 30.0;

}  // namespace isles
