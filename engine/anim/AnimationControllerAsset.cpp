/*
 * Checks a state machine description, resolves the names in it to indices, answers look-ups by
 * name or id, and registers the types for files. Check and Validate both run the same Checker over
 * the asset and differ only in how they report the result; OnLoaded calls Check unless one of them
 * has already run. The Checker writes the resolved indices and hashes into the asset as it goes,
 * so they describe the vectors as they were at that moment. Code that adds, removes or renames
 * entries afterwards has to run Check again before the indices can be used.
 */
#include "engine/anim/AnimationControllerAsset.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {

// Extends a JSON pointer by one array element: At("/layers/0", "states", 1) gives
// "/layers/0/states/1". An empty path starts at the asset's own members, as in "/clips/2".
std::string At(const std::string& path, const char* member, std::size_t index) {
  return path + "/" + member + "/" + std::to_string(index);
}

// Serves one run: the first error is kept and never cleared. A run that fails leaves the asset
// partly resolved, up to the place of the failure.
class Checker {
 public:
  explicit Checker(AnimationControllerAsset& asset) : asset_(asset) {}

  // Returns false in every case, so a check can end with `return Fail(...)`. Validate needs place
  // and message apart while Check needs one text, so both forms are stored. An empty path stays
  // empty in `pointer` but reads "/" in `error`.
  bool Fail(const std::string& path, std::string_view expected) {
    if (error.empty()) {
      pointer = path;
      message = std::string(expected);
      error = (path.empty() ? std::string("/") : path) + ": " + message;
    }
    return false;
  }

  // Parameters and clips come before layers because states and conditions are resolved against
  // them, and by then their names are known to be filled and unique. Both lists may be empty; the
  // layer list may not.
  bool Run() {
    for (std::size_t i = 0; i < asset_.parameters.size(); ++i) {
      AnimatorParameter& p = asset_.parameters[i];
      const std::string at = At("", "parameters", i);
      if (p.name.empty()) return Fail(at + "/name", "expected a non-empty name");
      p.nameHash = AnimatorNameHash(p.name);
      // Comparing with earlier entries is enough: their hashes are already computed, and every
      // pair is met once. Parameter 2 is tested against 0 and 1.
      for (std::size_t k = 0; k < i; ++k) {
        // Equal ids would make look-ups by id ambiguous, so they count as equal names.
        if (asset_.parameters[k].nameHash == p.nameHash)
          return Fail(at + "/name", "expected a name no other parameter has");
      }
    }
    for (std::size_t i = 0; i < asset_.clips.size(); ++i) {
      if (!CheckClip(asset_.clips[i], At("", "clips", i), i)) return false;
    }
    if (asset_.layers.empty()) return Fail("/layers", "expected at least one layer");
    for (std::size_t i = 0; i < asset_.layers.size(); ++i) {
      if (!CheckLayer(asset_.layers[i], At("", "layers", i))) return false;
    }
    return true;
  }

  std::string error;    // "pointer: message"
  std::string pointer;  // the first problem's place, within the asset's members
  std::string message;

 private:
  bool CheckClip(AnimationClip& clip, const std::string& at, std::size_t index) {
    if (clip.name.empty()) return Fail(at + "/name", "expected a non-empty name");
    for (std::size_t k = 0; k < index; ++k) {
      if (asset_.clips[k].name == clip.name) return Fail(at + "/name", "expected a name no other clip has");
    }
    // The comparison is negated so that NaN, for which every ordering is false, fails too. The
    // other range checks in this class are written the same way for the same reason.
    if (!(clip.length > 0.0f)) return Fail(at + "/length", "expected a number > 0");
    for (std::size_t e = 0; e < clip.events.size(); ++e) {
      const std::string eat = At(at, "events", e);
      // Both ends are allowed: in a clip of length 0.8 an event at 0.8 passes and one at 0.81
      // fails.
      if (!(clip.events[e].time >= 0.0f && clip.events[e].time <= clip.length))
        return Fail(eat + "/time", "expected a number from 0 to the clip's length");
      if (clip.events[e].function.empty()) return Fail(eat + "/function", "expected a method name");
    }
    // Sorted only after the loop, so the indices in error messages still match the order in the
    // file. The stable sort keeps events with equal times in the order they were written.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return true;
  }

  // States are handled in two passes. The first makes sure that all state names are filled and
  // unique; only then are transitions resolved, so a destination may lie later in the list and
  // matches at most one state.
  bool CheckLayer(AnimatorLayer& layer, const std::string& at) {
    if (layer.name.empty()) return Fail(at + "/name", "expected a non-empty name");
    if (!(layer.weight >= 0.0f && layer.weight <= 1.0f))
      return Fail(at + "/weight", "expected a number from 0 to 1");
    if (layer.states.empty()) return Fail(at + "/states", "expected at least one state");
    for (std::size_t i = 0; i < layer.states.size(); ++i) {
      AnimatorState& s = layer.states[i];
      const std::string sat = At(at, "states", i);
      if (s.name.empty()) return Fail(sat + "/name", "expected a non-empty name");
      for (std::size_t k = 0; k < i; ++k) {
        if (layer.states[k].name == s.name)
          return Fail(sat + "/name", "expected a name no other state of the layer has");
      }
      s.nameHash = AnimatorNameHash(s.name);
      if (!(s.speed >= 0.0f)) return Fail(sat + "/speed", "expected a number >= 0");
      // Reset first, so that a repeated check of a changed asset cannot keep an index from the
      // previous one. The speed parameter's index below is reset likewise.
      s.clipIndex = -1;
      if (!s.clip.empty()) {
        for (std::size_t c = 0; c < asset_.clips.size(); ++c) {
          if (asset_.clips[c].name == s.clip) s.clipIndex = static_cast<int>(c);
        }
        if (s.clipIndex < 0) return Fail(sat + "/clip", "expected the name of a clip of the asset");
      }
      s.speedParameterIndex = -1;
      if (!s.speedParameter.empty()) {
        s.speedParameterIndex = asset_.FindParameter(std::string_view(s.speedParameter));
        // The index is tested before the type because -1 must not reach the subscript.
        if (s.speedParameterIndex < 0 ||
            asset_.parameters[static_cast<std::size_t>(s.speedParameterIndex)].type != AnimatorParameterType::Float)
          return Fail(sat + "/speedParameter", "expected the name of a float parameter");
      }
    }
    // With no name given the first state is used, which exists because an empty state list was
    // refused above.
    layer.defaultStateIndex = 0;
    if (!layer.defaultState.empty()) {
      layer.defaultStateIndex = StateIndex(layer, layer.defaultState);
      if (layer.defaultStateIndex < 0)
        return Fail(at + "/defaultState", "expected the name of a state of the layer");
    }
    for (std::size_t i = 0; i < layer.states.size(); ++i) {
      const std::string sat = At(at, "states", i);
      auto& transitions = layer.states[i].transitions;
      for (std::size_t k = 0; k < transitions.size(); ++k) {
        if (!CheckTransition(layer, transitions[k], At(sat, "transitions", k))) return false;
      }
    }
    for (std::size_t k = 0; k < layer.anyState.size(); ++k) {
      if (!CheckTransition(layer, layer.anyState[k], At(at, "anyState", k))) return false;
    }
    return true;
  }

  // Compares whole names rather than hashes. An empty name finds nothing, since states without a
  // name have already been refused.
  static int StateIndex(const AnimatorLayer& layer, const std::string& name) {
    for (std::size_t i = 0; i < layer.states.size(); ++i) {
      if (layer.states[i].name == name) return static_cast<int>(i);
    }
    return -1;
  }

  // Fills in the destination and each condition's parameter index, then tests the numbers. The
  // layer is needed because destinations are looked up only among its own states.
  bool CheckTransition(const AnimatorLayer& layer, AnimatorTransition& t, const std::string& at) {
    t.destination = StateIndex(layer, t.to);
    if (t.destination < 0) return Fail(at + "/to", "expected the name of a state of the layer");
    for (std::size_t i = 0; i < t.conditions.size(); ++i) {
      AnimatorCondition& c = t.conditions[i];
      const std::string cat = At(at, "conditions", i);
      c.parameterIndex = asset_.FindParameter(std::string_view(c.parameter));
      if (c.parameterIndex < 0) return Fail(cat + "/parameter", "expected the name of a parameter");
      using T = AnimatorParameterType;
      using M = AnimatorConditionMode;
      const T type = asset_.parameters[static_cast<std::size_t>(c.parameterIndex)].type;
      // Splits the modes into flag tests and comparisons, so each parameter type takes only modes
      // that mean something for it. "greater" on a bool fails, and so does "ifNot" on a trigger,
      // although a bool accepts it.
      const bool flagMode = c.mode == M::If || c.mode == M::IfNot;
      if (type == T::Trigger && c.mode != M::If) return Fail(cat + "/mode", "a trigger condition takes \"if\"");
      if (type == T::Bool && !flagMode) return Fail(cat + "/mode", "a bool condition takes \"if\" or \"ifNot\"");
      if ((type == T::Float || type == T::Int) && flagMode)
        return Fail(cat + "/mode", "a number condition takes \"greater\", \"less\", \"equals\" or \"notEqual\"");
    }
    if (!(t.duration >= 0.0f)) return Fail(at + "/duration", "expected a number >= 0");
    if (!(t.offset >= 0.0f && t.offset <= 1.0f)) return Fail(at + "/offset", "expected a number from 0 to 1");
    // Without either, nothing would decide when the transition is taken. An exit time of 0 counts
    // as one, while the default of -1 does not.
    if (t.conditions.empty() && !t.HasExitTime()) return Fail(at, "expected \"conditions\" or an \"exitTime\"");
    return true;
  }

  AnimationControllerAsset& asset_;
};

}  // namespace

// Can be called repeatedly: each call replaces the playable flag and overwrites `error`, which is
// empty after success.
bool AnimationControllerAsset::Check(std::string& error) {
  Checker checker(*this);
  playable_ = checker.Run();
  checked_ = true;
  error = checker.error;
  return playable_;
}

// Hands the place and the message to the context separately. The place is relative to the asset's
// members, such as "/layers/0/name".
void AnimationControllerAsset::Validate(ValidationContext& context) {
  Checker checker(*this);
  playable_ = checker.Run();
  checked_ = true;
  if (!playable_) context.Error(checker.pointer, checker.message);
}

// A check that failed also counts as done and is not repeated here. The error text begins with
// "/", so it joins onto the prefix as in "/fields/layers: expected at least one layer".
void AnimationControllerAsset::OnLoaded() {
  // The resource cache checked it in Validate (and a failed check failed the load); others get the log line.
  if (checked_) return;
  std::string error;
  // The loader read the members from the file's "fields".
  if (!Check(error)) Log::Error("anim", "animation controller '" + GetPath() + "': /fields" + error);
}

int AnimationControllerAsset::FindParameter(std::string_view parameterName) const {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == parameterName) return static_cast<int>(i);
  }
  return -1;
}

// Depends on the hashes that a check fills in. After a successful check they are unique, so the
// first match is the only one.
int AnimationControllerAsset::FindParameter(std::int32_t nameHash) const {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].nameHash == nameHash) return static_cast<int>(i);
  }
  return -1;
}

int AnimationControllerAsset::FindLayer(std::string_view layerName) const {
  for (std::size_t i = 0; i < layers.size(); ++i) {
    if (layers[i].name == layerName) return static_cast<int>(i);
  }
  return -1;
}

// A layer number out of range gives -1 just like an unknown name, so callers need not test it
// first.
int AnimationControllerAsset::FindState(int layer, std::string_view stateName) const {
  if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
  const auto& states = layers[static_cast<std::size_t>(layer)].states;
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == stateName) return static_cast<int>(i);
  }
  return -1;
}

// The state must belong to this asset, because its index is applied to this asset's clips. The
// result refers into `clips` or to a shared static clip with the default length of 1 and no
// events, so no caller has to handle a missing clip.
const AnimationClip& AnimationControllerAsset::ClipOf(const AnimatorState& state) const {
  static const AnimationClip kEmpty;
  return state.clipIndex >= 0 ? clips[static_cast<std::size_t>(state.clipIndex)] : kEmpty;
}

// Resolved members such as `clipIndex` and `destination` are not registered, so files do not carry
// them and a check has to compute them. Member names and enum texts here must agree with those in
// AnimationControllerAssetJson.cpp, or the two ways of loading would accept different files.
void AnimationControllerAsset::Register(TypeRegistry& types) {
  using T = AnimatorParameterType;
  using M = AnimatorConditionMode;
  types.EnumType<T>("AnimatorParameterType")
      .Value("trigger", T::Trigger)
      .Value("bool", T::Bool)
      .Value("float", T::Float)
      .Value("int", T::Int);
  types.EnumType<M>("AnimatorConditionMode")
      .Value("if", M::If)
      .Value("ifNot", M::IfNot)
      .Value("greater", M::Greater)
      .Value("less", M::Less)
      .Value("equals", M::Equals)
      .Value("notEqual", M::NotEqual);
  types.RecordType<AnimatorParameter>("AnimatorParameter")
      .Field("name", &AnimatorParameter::name)
      .Field("type", &AnimatorParameter::type)
      .Field("defaultBool", &AnimatorParameter::defaultBool)
      .Field("defaultFloat", &AnimatorParameter::defaultFloat)
      .Field("defaultInt", &AnimatorParameter::defaultInt);
  types.RecordType<AnimationEvent>("AnimationEvent")
      .Field("time", &AnimationEvent::time)
      .Field("function", &AnimationEvent::function);
  types.RecordType<AnimationClip>("AnimationClip")
      .Field("name", &AnimationClip::name)
      .Field("length", &AnimationClip::length)
      .Field("loop", &AnimationClip::loop)
      .Field("events", &AnimationClip::events);
  types.RecordType<AnimatorCondition>("AnimatorCondition")
      .Field("parameter", &AnimatorCondition::parameter)
      .Field("mode", &AnimatorCondition::mode)
      .Field("threshold", &AnimatorCondition::threshold);
  types.RecordType<AnimatorTransition>("AnimatorTransition")
      .Field("to", &AnimatorTransition::to)
      .Field("conditions", &AnimatorTransition::conditions)
      .Field("exitTime", &AnimatorTransition::exitTime)
      .Field("duration", &AnimatorTransition::duration)
      .Field("offset", &AnimatorTransition::offset)
      .Field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
  types.RecordType<AnimatorState>("AnimatorState")
      .Field("name", &AnimatorState::name)
      .Field("clip", &AnimatorState::clip)
      .Field("speed", &AnimatorState::speed)
      .Field("speedParameter", &AnimatorState::speedParameter)
      .Field("transitions", &AnimatorState::transitions);
  types.RecordType<AnimatorLayer>("AnimatorLayer")
      .Field("name", &AnimatorLayer::name)
      .Field("weight", &AnimatorLayer::weight)
      .Field("defaultState", &AnimatorLayer::defaultState)
      .Field("states", &AnimatorLayer::states)
      .Field("anyState", &AnimatorLayer::anyState);
  types.AssetClass<AnimationControllerAsset>("AnimationControllerAsset")
      .Field("parameters", &AnimationControllerAsset::parameters)
      .Field("clips", &AnimationControllerAsset::clips)
      .Field("layers", &AnimationControllerAsset::layers);
}

}  // namespace engine
