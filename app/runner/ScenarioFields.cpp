/*
 * Reads named values from the running game as JSON and judges conditions against them. ReadField
 * chooses the source by the form of the name: prefixed forms look at marks, nodes, the HUD or the
 * prefs, and plain names ask the session's probe, the world's systems or the main camera. A value
 * that cannot be read comes back as null with a reason, which Evaluate turns into a failed verdict
 * before it compares anything. A null without a reason is an ordinary value that a condition can
 * match.
 */
#include "app/runner/ScenarioFields.h"

#include <climits>
#include <cmath>
#include <optional>

#include "app/runner/GameSession.h"
#include "app/runner/ScenarioNodes.h"
#include "engine/audio/AudioMixer.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/input/Haptics.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/TextLabel.h"
#include "framework/core/Lazy.h"
#include "framework/core/ProductContainerBase.h"
#include "game/ui/MainHud.h"

namespace isles {
namespace {
using json = nlohmann::ordered_json;

// Absorbs the difference between a float from the game and the decimal in the file. Two integers
// are compared exactly and do not use it.
constexpr double kNumberTolerance = 1e-4;
constexpr double kPositionTolerance = 0.01;

// Keeps three decimals, so 1.23456 reads as 1.235 in output. The error of at most 0.0005 is well
// below kPositionTolerance.
double Rounded(double value) { return std::round(value * 1000.0) / 1000.0; }

// The reason must not be empty, because readers recognise an unavailable field by its text and not
// by the null value.
FieldValue Unavailable(std::string why) { return {json(), std::move(why)}; }

template <class T>
FieldValue FromOptional(const std::optional<T>& value, const char* what) {
  // Keeps "not reported yet" apart from a real zero, so a condition such as {"carried": 0} does
  // not hold just because nothing reports the count.
  if (!value) return Unavailable(std::string("nothing in the running game reports ") + what + " yet");
  return {json(*value), {}};
}

bool NumbersEqual(const json& a, const json& b) {
  // Compared as integers because a double cannot tell all whole numbers above 2^53 apart. When
  // either side is fractional the tolerance applies: 30 equals 30.00005 but not 30.001. Both
  // arguments must be numbers, as get throws otherwise.
  if (a.is_number_integer() && b.is_number_integer()) return a.get<std::int64_t>() == b.get<std::int64_t>();
  return std::abs(a.get<double>() - b.get<double>()) <= kNumberTolerance;
}

bool IsPosition(const json& v) {
  return v.is_array() && v.size() == 3 && v[0].is_number() && v[1].is_number() && v[2].is_number();
}

// Goes from the loosest match to the strictest: numbers and positions with a tolerance, objects
// without regard to key order, then exact equality. The ordered JSON type compares objects in
// sequence, so objects are parsed again into the plain type, which sorts its keys.
bool ValuesEqual(const json& actual, const json& wanted) {
  if (actual.is_number() && wanted.is_number()) return NumbersEqual(actual, wanted);
  if (IsPosition(actual) && IsPosition(wanted)) {
    for (int i = 0; i < 3; ++i)
      if (std::abs(actual[i].get<double>() - wanted[i].get<double>()) > kPositionTolerance) return false;
    return true;
  }
  // Objects (carried_kinds) are equal whatever the order of their keys.
  if (actual.is_object() && wanted.is_object())
    return nlohmann::json::parse(actual.dump()) == nlohmann::json::parse(wanted.dump());
  // Strings, booleans, null and mixed types end here. The string "30" of a HUD counter does not
  // equal the number 30, and null equals only null.
  return actual == wanted;
}

// What a label shows: its text, when the player can see it at all.
FieldValue Shown(const engine::TextLabel* label, const std::string& what) {
  if (label == nullptr) return Unavailable(what + " is not there");
  if (!label->GetNode().IsActiveInHierarchy()) return Unavailable(what + " is hidden");
  return {json(label->text), {}};
}

// The HUD's counters by the names of the hud: fields. The ticket counter is a label the HUD does not name
// itself; it stands at Ticket/Text under the HUD's node when the HUD has one.
FieldValue ReadHud(std::string_view counter) {
  const MainHud* hud = Lazy::mainHud.Get();
  if (hud == nullptr) return Unavailable("the scene has no HUD");
  if (counter == "money") return Shown(hud->moneyText.Get(), "the HUD's money counter");
  if (counter == "inventory") return Shown(hud->inventoryText.Get(), "the HUD's stack counter");
  if (counter == "island") return Shown(hud->islandText.Get(), "the HUD's island counter");
  // Stops other names here, so that they are not answered with the ticket label.
  if (counter != "ticket") return Unavailable("unknown field");
  const engine::SceneNode* node = hud->GetNode().FindChild("Ticket/Text");
  return Shown(node != nullptr ? node->GetComponent<engine::TextLabel>() : nullptr,
               "the HUD's ticket counter (" + hud->GetNode().GetName() + "/Ticket/Text)");
}
}  // namespace

json ReadPrefsValue(std::string_view key) {
  // A missing key has to be caught first, because the getters below would answer their defaults
  // for it.
  if (!engine::Prefs::HasKey(key)) return json();
  // The store answers the default for a key of another type: two different defaults tell the type apart.
  const int i1 = engine::Prefs::GetInt(key, INT_MIN), i2 = engine::Prefs::GetInt(key, INT_MAX);
  // A stored 5 answers 5 to both calls. A stored float answers INT_MIN and then INT_MAX, so the
  // check moves on. A stored INT_MIN is still recognised, as both calls return it.
  if (i1 == i2) return json(i1);
  const float f1 = engine::Prefs::GetFloat(key, -1.0f), f2 = engine::Prefs::GetFloat(key, 1.0f);
  // NaN never equals itself, so a stored NaN needs its own test or it would be taken for a string.
  // JSON has no NaN or infinity, so those read as null.
  if (f1 == f2 || (std::isnan(f1) && std::isnan(f2))) return std::isfinite(f1) ? json(f1) : json();
  return json(engine::Prefs::GetString(key));
}

FieldValue ReadField(std::string_view field, GameSession& session, double scenarioSeconds, const FieldMarks* marks) {
  engine::World& world = session.World();
  if (field.rfind("gain:", 0) == 0) {
    const std::string_view measured = field.substr(5);
    const auto mark = marks != nullptr ? marks->find(measured) : FieldMarks::const_iterator();
    // The null test has to stay first: without marks the iterator is only a placeholder and must
    // not be compared.
    if (marks == nullptr || mark == marks->end())
      return Unavailable("no mark step has taken " + std::string(measured) + " yet");
    // Reads the measured field without passing the marks on, so a gain inside a gain would be
    // unavailable rather than recurse further.
    FieldValue now = ReadField(measured, session, scenarioSeconds);
    if (!now.unavailable.empty()) return now;
    if (!now.value.is_number()) return Unavailable(std::string(measured) + " is not a number");
    const double gain = now.value.get<double>() - mark->second;
    // Whole numbers (money, counts) stay whole, as the field itself reads.
    if (now.value.is_number_integer() && std::trunc(mark->second) == mark->second)
      return {json(static_cast<std::int64_t>(std::llround(gain))), {}};
    return {json(Rounded(gain)), {}};
  }
  if (field.rfind("node:", 0) == 0 || field.rfind("products:", 0) == 0) {
    // Only two prefixes reach this point, so the first letter tells them apart. The offsets 5 and
    // 9 are the lengths of "node:" and "products:".
    const bool position = field.front() == 'n';
    const std::string_view path = field.substr(position ? 5 : 9);
    const engine::SceneNode* node = FindScenarioNode(world, path);
    if (node == nullptr) return Unavailable("no active node \"" + std::string(path) + "\"");
    if (position) {
      const engine::Vec3 p = node->GetPosition();
      return {json::array({Rounded(p.x), Rounded(p.y), Rounded(p.z)}), {}};
    }
    const ProductContainerBase* container = node->GetComponent<ProductContainerBase>();
    if (container == nullptr) return Unavailable("\"" + std::string(path) + "\" holds no product container");
    return {json(container->productCount()), {}};
  }
  if (field.rfind("text:", 0) == 0) {
    const std::string_view path = field.substr(5);
    const engine::SceneNode* node = FindScenarioNode(world, path);
    if (node == nullptr) return Unavailable("no active node \"" + std::string(path) + "\"");
    return Shown(node->GetComponent<engine::TextLabel>(), "a text label on \"" + std::string(path) + "\"");
  }
  if (field.rfind("hud:", 0) == 0) return ReadHud(field.substr(4));
  const StateProbe& probe = session.Probe();
  if (field == "time") return {json(Rounded(scenarioSeconds)), {}};
  if (field == "money") return {json(probe.Money(world)), {}};
  if (field == "island") return {json(probe.Island(world)), {}};
  if (field == "ticket") return {json(probe.Ticket(world)), {}};
  if (field == "carried") return FromOptional(probe.Carried(world), "the carried products");
  if (field == "capacity") return FromOptional(probe.Capacity(world), "the carrying capacity");
  if (field == "built") return FromOptional(probe.Built(world), "the sites built");
  if (field == "carried_kinds") {
    const auto kinds = probe.CarriedKinds(world);
    if (!kinds) return Unavailable("nothing in the running game reports the carried products yet");
    // Starts as an explicit object so that carrying nothing reads as {} and not as null.
    json object = json::object();
    for (const auto& [kind, count] : *kinds) object[kind] = count;
    return {object, {}};
  }
  if (field == "volume") return {json(Rounded(world.GetSystem<engine::AudioMixer>().GetMasterVolume())), {}};
  if (field == "haptics") return {json(world.GetSystem<engine::Haptics>().IsEnabled()), {}};
  if (field == "camera") {
    // The virtual camera on screen (or being blended to), by its node's name.
    const engine::Camera* main = engine::Camera::Main();
    const engine::CameraBrain* brain =
        main != nullptr ? main->GetNode().GetComponent<engine::CameraBrain>() : nullptr;
    if (brain == nullptr) return Unavailable("the main camera has no camera brain");
    const engine::VirtualCamera* shown = brain->GetActiveVirtualCamera().Get();
    // A brain without an active camera gives null and no reason, so it counts as a known value and
    // {"camera": null} can hold.
    return {shown != nullptr ? json(shown->GetNode().GetName()) : json(), {}};
  }
  if (field == "position") {
    const engine::SceneNode* player = probe.Player(world);
    if (player == nullptr) return Unavailable("the scene has no player (no active node tagged Player)");
    const engine::Vec3 p = player->GetPosition();
    return {json::array({Rounded(p.x), Rounded(p.y), Rounded(p.z)}), {}};
  }
  // A missing key is null without a reason on purpose of the conditions: {"prefs:KEY": null} then
  // holds, and an unequal test against null fails.
  if (field.rfind("prefs:", 0) == 0) return {ReadPrefsValue(field.substr(6)), {}};
  return Unavailable("unknown field");
}

std::string Describe(const Condition& condition) {
  switch (condition.op) {
    case CompareOp::Equal: return "== " + condition.value.dump();
    case CompareOp::NotEqual: return "!= " + condition.value.dump();
    case CompareOp::AtLeast: return ">= " + condition.value.dump();
    case CompareOp::AtMost: return "<= " + condition.value.dump();
    case CompareOp::Above: return "> " + condition.value.dump();
    case CompareOp::Below: return "< " + condition.value.dump();
    case CompareOp::Near: {
      char within[32];
      // %g writes at most six significant digits and drops trailing zeros, so 0.6 stays "0.6" and
      // the buffer is ample.
      std::snprintf(within, sizeof within, "%g", condition.within);
      return "near " + condition.value.dump() + " within " + within;
    }
  }
  return "?";
}

Verdict Evaluate(const Condition& condition, const FieldValue& actual) {
  const std::string wanted = Describe(condition);
  // An unreadable field fails under each operator, including !=, so a condition cannot hold
  // because its subject is absent.
  if (!actual.unavailable.empty())
    return {false, condition.field + " is unknown (" + actual.unavailable + "), expected " + wanted};
  const json& value = actual.value;
  const std::string is = condition.field + " is " + value.dump() + ", expected " + wanted;
  bool holds = false;
  switch (condition.op) {
    case CompareOp::Equal: holds = ValuesEqual(value, condition.value); break;
    case CompareOp::NotEqual: holds = !ValuesEqual(value, condition.value); break;
    case CompareOp::AtLeast:
    case CompareOp::AtMost:
    case CompareOp::Above:
    case CompareOp::Below: {
      if (!value.is_number()) return {false, is + " (not a number)"};
      const double a = value.get<double>(), b = condition.value.get<double>();
      // Values within the tolerance count as equal for the ordering operators too. With 30 wanted,
      // 29.99995 satisfies >= and fails <, so the two remain exact opposites, as do <= and >.
      const bool equal = NumbersEqual(value, condition.value);
      if (condition.op == CompareOp::AtLeast) holds = a >= b || equal;
      if (condition.op == CompareOp::AtMost) holds = a <= b || equal;
      if (condition.op == CompareOp::Above) holds = a > b && !equal;
      if (condition.op == CompareOp::Below) holds = a < b && !equal;
      break;
    }
    case CompareOp::Near: {
      if (!IsPosition(value)) return {false, is + " (not a position)"};
      // In the ground plane, as walking is measured.
      const double dx = value[0].get<double>() - condition.value[0].get<double>();
      const double dz = value[2].get<double>() - condition.value[2].get<double>();
      // Height is ignored: [3, 9, 4] is at distance 5 from [0, 0, 0] and holds within 5. The tiny
      // slack keeps rounding in the square root from failing a point right on the edge.
      holds = std::sqrt(dx * dx + dz * dz) <= condition.within + 1e-9;
      break;
    }
  }
  return {holds, holds ? std::string() : is};
}

}  // namespace isles
