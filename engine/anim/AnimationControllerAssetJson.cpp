// The JSON form of an animation controller (the same members the resource loader fills by name):
//
// {
//   "parameters": [ {"name": "Chop", "type": "trigger"},                          trigger | bool | float | int
//                   {"name": "Speed", "type": "float", "defaultFloat": 0},        defaultBool, defaultInt too
//   "clips": [ {"name": "Chop", "length": 0.8, "loop": false,                     length in seconds, > 0
//               "events": [ {"time": 0.4, "function": "Hit"} ]} ],               time in seconds, 0 ... length
//   "layers": [ {
//     "name": "Base", "weight": 1, "defaultState": "Idle",                        weight 0 ... 1; default: first
//     "states": [ {"name": "Idle", "clip": "Idle", "speed": 1, "speedParameter": "AnimSpeed",
//                  "transitions": [ {"to": "Walk",
//                                    "conditions": [ {"parameter": "Speed", "mode": "greater", "threshold": 0.1} ],
//                                    "exitTime": 0.9, "duration": 0.1, "offset": 0} ]} ],
//     "anyState": [ {"to": "Chop", "conditions": [ {"parameter": "Chop", "mode": "if"} ],
//                    "canTransitionToSelf": true} ] } ]
// }
//
// Condition modes: "if" (trigger set, bool true), "ifNot" (bool false), "greater", "less", "equals",
// "notEqual" (float and int, against "threshold"). A transition needs a condition or an exit time. A state
// without "clip" plays an empty one-second clip. Unknown members are errors, so that a misspelt one is caught.
// This file reads the shape; AnimationControllerAsset::Check judges the content. The members may also come
// wrapped as in a resource file: {"type": "AnimationControllerAsset", "fields": {...}}.
#include <initializer_list>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationControllerAsset.h"
#include "engine/data/JsonText.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Reads single members of JSON objects and remembers the first error. An optional member that is
// absent leaves its output untouched, so the default in the asset's struct stays in force. Each
// reader returns false on failure, which lets callers chain them with && and stop at the first
// problem.
class Reader {
 public:
  bool Fail(const std::string& path, std::string_view expected) {
    if (error.empty()) error = (path.empty() ? std::string("/") : path) + ": " + std::string(expected);
    return false;
  }

  // Callers run this before reading members: `find` on a value that is not an object reports every
  // key as absent, so optional members would pass unnoticed.
  bool Object(const Json& j, const std::string& path, std::initializer_list<std::string_view> members) {
    if (!j.is_object()) return Fail(path, "expected an object");
    // Objects iterate in key order, so with the unknown members "foo" and "bar" the error names
    // "bar", whichever was written first.
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool known = false;
      for (std::string_view m : members) known = known || it.key() == m;
      if (!known) return Fail(path + "/" + it.key(), "unknown member");
    }
    return true;
  }

  // Calls read(element, pointer) for each element of the array `key`, when present.
  template <class F>
  bool Array(const Json& obj, const char* key, const std::string& path, bool required, F&& read) {
    // The pointer handed to `read` includes the index: key "states" under "/layers/0" gives
    // "/layers/0/states/1" for the second element.
    const auto it = obj.find(key);
    const std::string at = path + "/" + key;
    // An absent member succeeds when it is optional; otherwise Fail records the error and supplies
    // the false result. The readers below use the same expression.
    if (it == obj.end()) return !required || Fail(at, "expected an array (missing)");
    if (!it->is_array()) return Fail(at, "expected an array");
    for (std::size_t i = 0; i < it->size(); ++i) {
      if (!read((*it)[i], at + "/" + std::to_string(i))) return false;
    }
    return true;
  }

  // "Required" only means present: an empty string is accepted here, and Check later refuses it
  // where a name is needed.
  bool String(const Json& obj, const char* key, const std::string& path, std::string& out, bool required) {
    const auto it = obj.find(key);
    if (it == obj.end()) return !required || Fail(path + "/" + key, "expected a string (missing)");
    if (!it->is_string()) return Fail(path + "/" + key, "expected a string");
    out = it->get<std::string>();
    return true;
  }

  // Whole numbers count as numbers too, so "length": 1 is read as 1.0.
  bool Number(const Json& obj, const char* key, const std::string& path, float& out, bool required = false) {
    const auto it = obj.find(key);
    if (it == obj.end()) return !required || Fail(path + "/" + key, "expected a number (missing)");
    if (!it->is_number()) return Fail(path + "/" + key, "expected a number");
    out = it->get<float>();
    return true;
  }

  // A number written with a fraction is refused, even 3.0, because the parser stores it as
  // floating point.
  bool Integer(const Json& obj, const char* key, const std::string& path, int& out) {
    const auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_number_integer()) return Fail(path + "/" + key, "expected an integer");
    out = it->get<int>();
    return true;
  }

  // Only true and false are accepted; 0 and 1 are errors.
  bool Bool(const Json& obj, const char* key, const std::string& path, bool& out) {
    const auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_boolean()) return Fail(path + "/" + key, "expected true or false");
    out = it->get<bool>();
    return true;
  }

  template <class E, std::size_t N>
  bool Enum(const Json& obj, const char* key, const std::string& path, E& out, const char* const (&names)[N],
            const char* expected, bool required) {
    // Goes through String, so a missing member or a wrong type is reported there. If the member is
    // optional, absent or empty text leaves `out` as it was; if it is required, empty text matches
    // no name and fails with `expected`.
    std::string text;
    if (!String(obj, key, path, text, required)) return false;
    if (text.empty() && !required) return true;
    for (std::size_t i = 0; i < N; ++i) {
      if (text == names[i]) {
        // The position in `names` becomes the enum value: "less" is entry 3 of kModes, and
        // AnimatorConditionMode::Less has the value 3.
        out = static_cast<E>(i);
        return true;
      }
    }
    return Fail(path + "/" + key, expected);
  }

  std::string error;
};

// Both tables must list their texts in the order in which the enumerators are declared, since Enum
// converts by position. An enumerator inserted in the middle of the enum needs its text at the
// same place here.
constexpr const char* kParameterTypes[] = {"trigger", "bool", "float", "int"};
constexpr const char* kModes[] = {"if", "ifNot", "greater", "less", "equals", "notEqual"};

// Serves a state's own transitions and the any-state list alike, so both accept the same members.
// Without "exitTime" the default of -1 remains, which means the transition has none.
bool ReadTransition(Reader& r, const Json& j, const std::string& at, AnimatorTransition& t) {
  return r.Object(j, at, {"to", "conditions", "exitTime", "duration", "offset", "canTransitionToSelf"}) &&
         r.String(j, "to", at, t.to, true) &&
         r.Array(j, "conditions", at, false,
                 [&](const Json& c, const std::string& cat) {
                   // The reference stays valid for this call because nothing else is appended to
                   // the list until it returns. A half-read element after a failure does no harm,
                   // as FromJson then discards the whole asset.
                   AnimatorCondition& cond = t.conditions.emplace_back();
                   // "mode" has to be read before "threshold", because the mode decides whether a
                   // threshold is required: "greater" without one fails, while "if" without one
                   // passes.
                   return r.Object(c, cat, {"parameter", "mode", "threshold"}) &&
                          r.String(c, "parameter", cat, cond.parameter, true) &&
                          r.Enum(c, "mode", cat, cond.mode, kModes,
                                 "expected \"if\", \"ifNot\", \"greater\", \"less\", \"equals\" or \"notEqual\"",
                                 true) &&
                          r.Number(
                              c, "threshold", cat, cond.threshold,
                              cond.mode != AnimatorConditionMode::If && cond.mode != AnimatorConditionMode::IfNot);
                 }) &&
         r.Number(j, "exitTime", at, t.exitTime) && r.Number(j, "duration", at, t.duration) &&
         r.Number(j, "offset", at, t.offset) && r.Bool(j, "canTransitionToSelf", at, t.canTransitionToSelf);
}

// Only "name" is required. A state given as {"name": "Idle"} gets speed 1, no clip, no speed
// parameter and no transitions.
bool ReadState(Reader& r, const Json& j, const std::string& at, AnimatorState& s) {
  return r.Object(j, at, {"name", "clip", "speed", "speedParameter", "transitions"}) &&
         r.String(j, "name", at, s.name, true) && r.String(j, "clip", at, s.clip, false) &&
         r.Number(j, "speed", at, s.speed) && r.String(j, "speedParameter", at, s.speedParameter, false) &&
         r.Array(j, "transitions", at, false, [&](const Json& t, const std::string& tat) {
           return ReadTransition(r, t, tat, s.transitions.emplace_back());
         });
}

// "states" must be present but may be an empty array as far as this function is concerned; Check
// refuses that case.
bool ReadLayer(Reader& r, const Json& j, const std::string& at, AnimatorLayer& layer) {
  return r.Object(j, at, {"name", "weight", "defaultState", "states", "anyState"}) &&
         r.String(j, "name", at, layer.name, true) && r.Number(j, "weight", at, layer.weight) &&
         r.String(j, "defaultState", at, layer.defaultState, false) &&
         r.Array(j, "states", at, true,
                 [&](const Json& s, const std::string& sat) {
                   // Appending may move the states read before, which is harmless because no
                   // reference to an earlier one is kept.
                   return ReadState(r, s, sat, layer.states.emplace_back());
                 }) &&
         r.Array(j, "anyState", at, false, [&](const Json& t, const std::string& tat) {
           return ReadTransition(r, t, tat, layer.anyState.emplace_back());
         });
}

// Members are found by key, so their order in the file does not matter, and clips may be written
// after the layers that name them. `base` is put in front of each pointer so that errors give the
// place in the whole document.
bool ReadAsset(Reader& r, const Json& j, const std::string& base, AnimationControllerAsset& asset) {
  return r.Object(j, base, {"parameters", "clips", "layers"}) &&
         r.Array(j, "parameters", base, false,
                 [&](const Json& p, const std::string& at) {
                   // All three defaults are read whatever the type is, so a "defaultFloat" on a
                   // bool parameter is no error, though it must still be a number.
                   AnimatorParameter& param = asset.parameters.emplace_back();
                   return r.Object(p, at, {"name", "type", "defaultBool", "defaultFloat", "defaultInt"}) &&
                          r.String(p, "name", at, param.name, true) &&
                          r.Enum(p, "type", at, param.type, kParameterTypes,
                                 "expected \"trigger\", \"bool\", \"float\" or \"int\"", true) &&
                          r.Bool(p, "defaultBool", at, param.defaultBool) &&
                          r.Number(p, "defaultFloat", at, param.defaultFloat) &&
                          r.Integer(p, "defaultInt", at, param.defaultInt);
                 }) &&
         r.Array(j, "clips", base, false,
                 [&](const Json& c, const std::string& at) {
                   // "length" is required although the struct has a default of 1, so a clip cannot
                   // get that length merely because the member was forgotten.
                   AnimationClip& clip = asset.clips.emplace_back();
                   return r.Object(c, at, {"name", "length", "loop", "events"}) &&
                          r.String(c, "name", at, clip.name, true) && r.Number(c, "length", at, clip.length, true) &&
                          r.Bool(c, "loop", at, clip.loop) &&
                          r.Array(c, "events", at, false, [&](const Json& e, const std::string& eat) {
                            // Events may be written in any order; Check sorts them by time.
                            AnimationEvent& ev = clip.events.emplace_back();
                            return r.Object(e, eat, {"time", "function"}) &&
                                   r.Number(e, "time", eat, ev.time, true) &&
                                   r.String(e, "function", eat, ev.function, true);
                          });
                 }) &&
         r.Array(j, "layers", base, true, [&](const Json& l, const std::string& at) {
           // The new layer sits in the asset already while it is being read, so its states and
           // transitions are filled in place.
           return ReadLayer(r, l, at, asset.layers.emplace_back());
         });
}

}  // namespace

// Works in two stages: ReadAsset copies the shape, then Check resolves and judges the content. An
// asset is returned only when both succeed, so it is playable; on failure it is freed on return.
// After success `error` is empty, because Check overwrites it.
std::unique_ptr<AnimationControllerAsset> AnimationControllerAsset::FromJson(const nlohmann::json& json,
                                                                             std::string& error) {
  Reader reader;
  auto asset = std::make_unique<AnimationControllerAsset>();
  // A resource file wraps the members in {"type": "AnimationControllerAsset", "fields": {...}}.
  const bool wrapped = json.is_object() && json.contains("type");
  // A top-level "type" marks the wrapped form, since the plain form has no such member. JSON that
  // is not an object takes the plain route, and ReadAsset reports "/: expected an object".
  const std::string base = wrapped ? "/fields" : "";
  if (wrapped) {
    const auto type = json.find("type");
    const auto fields = json.find("fields");
    // The type test has to come first, because `get<std::string>` throws on a value that is not a
    // string.
    if (!type->is_string() || type->get<std::string>() != "AnimationControllerAsset") {
      error = "/type: expected \"AnimationControllerAsset\"";
      return nullptr;
    }
    // Covers two failures: an unknown member beside "type" and "fields", for which the reader
    // holds the error, and missing "fields", for which it holds none and the text is supplied
    // here. A "fields" of the wrong kind is left for ReadAsset.
    if (!reader.Object(json, "", {"type", "fields"}) || fields == json.end()) {
      error = reader.error.empty() ? "/fields: expected an object (missing)" : reader.error;
      return nullptr;
    }
  }
  // "fields" is known to exist by now, so the iterator can be dereferenced. Both branches refer to
  // existing JSON, so nothing is copied.
  if (!ReadAsset(reader, wrapped ? *json.find("fields") : json, base, *asset)) {
    error = reader.error;
    return nullptr;
  }
  if (!asset->Check(error)) {
    // Check's pointers start at the asset's members. In the wrapped form "/layers/0/name" becomes
    // "/fields/layers/0/name", matching the pointers from ReadAsset, which include the base
    // already.
    error = base + error;
    return nullptr;
  }
  return asset;
}

std::unique_ptr<AnimationControllerAsset> AnimationControllerAsset::FromJsonText(std::string_view text,
                                                                                 std::string& error) {
  JsonTextError why;
  const std::optional<Json> json = ParseJsonText<Json>(text, why);
  if (!json) {
    // A syntax error is given by its line, as there is no parsed value for a JSON pointer to refer
    // to. Other kinds of text error describe themselves.
    error = why.kind == JsonTextError::Kind::Syntax
                ? "line " + std::to_string(why.line) + ": expected well-formed JSON"
                : why.Describe();
    return nullptr;
  }
  // From here on errors are JSON pointers, so a caller may receive either form.
  return FromJson(*json, error);
}

}  // namespace engine
