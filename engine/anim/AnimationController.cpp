/*
 * Runs an animator asset as layered state machines, with parameter values and layer times kept per
 * controller. Accessors go through Sync, which rebuilds that state from the asset's defaults when
 * the asset changes, so indices taken from the asset fit the local arrays. Advance moves each
 * layer's clip time, fires the events it crossed, then takes at most one transition per layer.
 * Events call game code that can re-enter this class, so Restart and Play raise playbackVersion_,
 * and a step that sees it change stops at once.
 */
#include "engine/anim/AnimationController.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {

constexpr const char* kTag = "anim";
// A frame that spans more loops than this (a tiny clip, a huge time scale) fires the events of this many
// loops only, so one frame cannot flood the game with calls.
constexpr double kMaxLoopsPerStep = 8.0;

// "#-1234" in `buffer`: a warning key for a number, made without touching the heap.
std::string_view NumberKey(char (&buffer)[16], char prefix, std::int32_t number) {
  // The longest case is the prefix plus the 11 characters of -2147483648, so 16 bytes are enough.
  buffer[0] = prefix;
  const auto end = std::to_chars(buffer + 1, buffer + sizeof(buffer), number).ptr;
  return std::string_view(buffer, static_cast<std::size_t>(end - buffer));
}

// The window is open at `from` and closed at `to`, so a moment on the border between two frames
// counts once. `includeFrom` closes the start for a state just entered; otherwise an event at time
// 0 would be missed.
bool InWindow(double t, double from, double to, bool includeFrom) {
  return (t > from || (includeFrom && t >= from)) && t <= to;
}

// Times here are in clip lengths. A clip that does not loop keeps passing once its exit time is
// behind it, so conditions may come true later. In a looping clip only the step that crosses the
// exit time passes: with e = 0.75, a step from 2.6 to 2.8 gives k = 2 and tests 2.75, which
// passes, while the next step from 2.8 to 3.1 tests 2.75 again and fails.
bool ExitTimeMet(const AnimatorTransition& t, bool loop, double from, double to, bool includeFrom) {
  if (!t.HasExitTime()) return true;
  const double e = t.exitTime;
  if (!loop) return to >= e;
  if (e >= 1.0) return InWindow(e, from, to, includeFrom);
  // Below one loop the exit time comes back every loop: test the last of its returns up to `to`.
  const double k = std::floor(to - e);
  return k >= 0.0 && InWindow(e + k, from, to, includeFrom);
}

}  // namespace

AnimationController::~AnimationController() {
  if (system_ != nullptr) system_->Unregister(*this);
}

// Syncs at once, so the new asset's default states are current on return. Setting the asset that
// is already playing changes nothing and does not restart it.
void AnimationController::SetController(Ref<AnimationControllerAsset> asset) {
  controller = asset;
  Sync();
}

const AnimationControllerAsset* AnimationController::GetPlaying() const { return Sync(); }

// Const because the getters call it too. An asset that is not playable counts as none. Both the id
// and the pointer are compared: the id shows that another asset was assigned, the pointer that the
// same one became playable or stopped being so. asset_ must be set before Restart, which reads it,
// and clearing warned_ lets names be reported again for the new asset.
const AnimationControllerAsset* AnimationController::Sync() const {
  const AnimationControllerAsset* live = controller.Get();
  if (live != nullptr && !live->IsPlayable()) live = nullptr;
  if (controller.GetObjectId() != builtFor_ || live != asset_) {
    builtFor_ = controller.GetObjectId();
    asset_ = live;
    warned_.clear();
    Restart();
  }
  return asset_;
}

void AnimationController::Restart() const {
  // Raised before the early return, so an event loop further up the stack notices even when there
  // is no asset left.
  ++playbackVersion_;
  values_.clear();
  layers_.clear();
  if (asset_ == nullptr) return;
  values_.resize(asset_->parameters.size());
  for (std::size_t i = 0; i < values_.size(); ++i) {
    const AnimatorParameter& p = asset_->parameters[i];
    // A trigger starts unset whatever its defaultBool says; only bool parameters take that
    // default.
    values_[i].flag = p.type == AnimatorParameterType::Bool && p.defaultBool;
    values_[i].integer = p.defaultInt;
    values_[i].number = p.defaultFloat;
  }
  layers_.resize(asset_->layers.size());
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    const AnimatorLayer& layer = asset_->layers[i];
    layers_[i].weight = layer.weight;
    Enter(layers_[i], *asset_, layer, layer.defaultStateIndex, 0.0f);
  }
}

void AnimationController::OnEnable() { GetWorld()->GetSystem<AnimationSystem>().Register(*this); }

void AnimationController::OnDisable() {
  if (system_ != nullptr) system_->Unregister(*this);
  // Sync comes first so that Restart does not read an asset_ that has since been replaced or
  // freed. Disabling thus discards parameter values, layer weights and states, and the next enable
  // starts from the defaults.
  Sync();
  Restart();
}

// --- parameters ---------------------------------------------------------------------------------------------

void AnimationController::WarnOnce(std::string_view name, const char* what) const {
  // Names are remembered without the message, so a name reported once stays quiet for other
  // problems too, until Sync sees a different asset.
  for (const std::string& w : warned_) {
    if (w == name) return;
  }
  warned_.emplace_back(name);
  const std::string node = GetNode().GetName();
  Log::Warning(kTag, "'" + node + "': " + what + " '" + std::string(name) + "'");
}

int AnimationController::Lookup(std::string_view name, AnimatorParameterType type, const char* what) const {
  Sync();
  const int index = asset_ ? asset_->FindParameter(name) : -1;
  // A parameter of another type is treated like a missing one. Without an asset the index is -1,
  // so the right-hand side is not evaluated and asset_ is not dereferenced.
  if (index < 0 || asset_->parameters[static_cast<std::size_t>(index)].type != type) {
    WarnOnce(name, what);
    return -1;
  }
  return index;
}

int AnimationController::Lookup(std::int32_t id, AnimatorParameterType type, const char* what) const {
  Sync();
  const int index = asset_ ? asset_->FindParameter(id) : -1;
  if (index < 0 || asset_->parameters[static_cast<std::size_t>(index)].type != type) {
    char key[16];
    WarnOnce(NumberKey(key, '#', id), what);
    return -1;
  }
  return index;
}

// The member pointer selects which part of Value to write; Lookup has checked the type by then, so
// a float parameter only has its number written. Bools and triggers share `flag`.
template <class Key, class V>
void AnimationController::Write(Key key, AnimatorParameterType type, V Value::*field, V value, const char* what) {
  if (const int i = Lookup(key, type, what); i >= 0) values_[static_cast<std::size_t>(i)].*field = value;
}

template <class Key, class V>
V AnimationController::Read(Key key, AnimatorParameterType type, V Value::*field, const char* what) const {
  const int i = Lookup(key, type, what);
  // A failed lookup yields V{}, that is false, 0 or 0.0f.
  return i >= 0 ? values_[static_cast<std::size_t>(i)].*field : V{};
}

namespace {
constexpr AnimatorParameterType kTrigger = AnimatorParameterType::Trigger;
constexpr AnimatorParameterType kBool = AnimatorParameterType::Bool;
constexpr AnimatorParameterType kFloat = AnimatorParameterType::Float;
constexpr AnimatorParameterType kInt = AnimatorParameterType::Int;
constexpr const char* kNoTrigger = "no trigger parameter";
constexpr const char* kNoBool = "no bool parameter";
constexpr const char* kNoFloat = "no float parameter";
constexpr const char* kNoInt = "no int parameter";
}  // namespace

void AnimationController::SetTrigger(std::string_view name) {
  Write(name, kTrigger, &Value::flag, true, kNoTrigger);
}
void AnimationController::SetTrigger(std::int32_t id) { Write(id, kTrigger, &Value::flag, true, kNoTrigger); }
void AnimationController::ResetTrigger(std::string_view name) {
  Write(name, kTrigger, &Value::flag, false, kNoTrigger);
}
void AnimationController::ResetTrigger(std::int32_t id) { Write(id, kTrigger, &Value::flag, false, kNoTrigger); }
void AnimationController::SetBool(std::string_view name, bool v) { Write(name, kBool, &Value::flag, v, kNoBool); }
void AnimationController::SetBool(std::int32_t id, bool v) { Write(id, kBool, &Value::flag, v, kNoBool); }
void AnimationController::SetFloat(std::string_view name, float v) {
  Write(name, kFloat, &Value::number, v, kNoFloat);
}
void AnimationController::SetFloat(std::int32_t id, float v) { Write(id, kFloat, &Value::number, v, kNoFloat); }
void AnimationController::SetInteger(std::string_view name, int v) { Write(name, kInt, &Value::integer, v, kNoInt); }
void AnimationController::SetInteger(std::int32_t id, int v) { Write(id, kInt, &Value::integer, v, kNoInt); }
bool AnimationController::GetBool(std::string_view name) const { return Read(name, kBool, &Value::flag, kNoBool); }
bool AnimationController::GetBool(std::int32_t id) const { return Read(id, kBool, &Value::flag, kNoBool); }
float AnimationController::GetFloat(std::string_view name) const {
  return Read(name, kFloat, &Value::number, kNoFloat);
}
float AnimationController::GetFloat(std::int32_t id) const { return Read(id, kFloat, &Value::number, kNoFloat); }
int AnimationController::GetInteger(std::string_view name) const {
  return Read(name, kInt, &Value::integer, kNoInt);
}
int AnimationController::GetInteger(std::int32_t id) const { return Read(id, kInt, &Value::integer, kNoInt); }

bool AnimationController::IsTriggerSet(std::string_view name) const {
  return Read(name, kTrigger, &Value::flag, kNoTrigger);
}

// The span points into the asset, so it must not be kept beyond the asset's life.
std::span<const AnimatorParameter> AnimationController::GetParameters() const {
  if (Sync() == nullptr) return {};
  return std::span<const AnimatorParameter>(asset_->parameters);
}

bool AnimationController::HasParameter(std::string_view name) const {
  return Sync() != nullptr && asset_->FindParameter(name) >= 0;
}

// --- layers -------------------------------------------------------------------------------------------------

int AnimationController::GetLayerCount() const {
  // Syncing here means that the range checks in the other layer methods also compare against the
  // current asset.
  Sync();
  return static_cast<int>(layers_.size());
}

int AnimationController::GetLayerIndex(std::string_view layerName) const {
  return Sync() != nullptr ? asset_->FindLayer(layerName) : -1;
}

float AnimationController::GetLayerWeight(int layer) const {
  if (layer < 0 || layer >= GetLayerCount()) {
    char key[16];
    WarnOnce(NumberKey(key, '#', layer), "no layer");
    return 0.0f;
  }
  return layers_[static_cast<std::size_t>(layer)].weight;
}

void AnimationController::SetLayerWeight(int layer, float weight) {
  if (layer < 0 || layer >= GetLayerCount()) {
    char key[16];
    WarnOnce(NumberKey(key, '#', layer), "no layer");
    return;
  }
  // std::clamp would pass a NaN through, so it is turned into 0 first.
  layers_[static_cast<std::size_t>(layer)].weight = std::isnan(weight) ? 0.0f : std::clamp(weight, 0.0f, 1.0f);
}

std::string_view AnimationController::GetCurrentStateName(int layer) const {
  if (layer < 0 || layer >= GetLayerCount()) return {};
  const LayerPlayback& p = layers_[static_cast<std::size_t>(layer)];
  return asset_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(p.state)].name;
}

bool AnimationController::IsInState(int layer, std::string_view stateName) const {
  return layer >= 0 && layer < GetLayerCount() && GetCurrentStateName(layer) == stateName;
}

float AnimationController::GetCurrentClipLength(int layer) const {
  if (layer < 0 || layer >= GetLayerCount()) return 0.0f;
  const LayerPlayback& p = layers_[static_cast<std::size_t>(layer)];
  return asset_->ClipOf(asset_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(p.state)])
      .length;
}

// Time is not wrapped: 2.25 means a quarter into the third loop, and a clip that does not loop
// goes on counting past 1.
float AnimationController::GetNormalizedTime(int layer) const {
  if (layer < 0 || layer >= GetLayerCount()) return 0.0f;
  return static_cast<float>(layers_[static_cast<std::size_t>(layer)].time / GetCurrentClipLength(layer));
}

// The state switches at the start of a cross-fade, so while this is true GetCurrentStateName
// already gives the destination.
bool AnimationController::IsInTransition(int layer) const {
  return layer >= 0 && layer < GetLayerCount() && layers_[static_cast<std::size_t>(layer)].fadeLeft > 0.0f;
}

void AnimationController::Play(std::string_view stateName, int layer, float normalizedTime) {
  const int state = Sync() != nullptr ? asset_->FindState(layer, stateName) : -1;
  if (state < 0) {
    WarnOnce(stateName, "no state to play:");
    return;
  }
  // When Play is called from a clip event, this makes the running Advance stop instead of going on
  // with the state it had before.
  ++playbackVersion_;
  // Cuts straight to the state without a fade and leaves parameters alone. With 0.0f as the first
  // argument, std::max also turns a NaN into 0.
  Enter(layers_[static_cast<std::size_t>(layer)], *asset_, asset_->layers[static_cast<std::size_t>(layer)], state,
        std::max(0.0f, normalizedTime));
}

// --- playback -----------------------------------------------------------------------------------------------

void AnimationController::Enter(LayerPlayback& p, const AnimationControllerAsset& asset, const AnimatorLayer& layer,
                                int state, float normalizedTime) {
  p.state = state;
  // Converts clip lengths to seconds: 0.25 into a 2 s clip starts at 0.5 s.
  p.time = static_cast<double>(normalizedTime) * asset.ClipOf(layer.states[static_cast<std::size_t>(state)]).length;
  // Makes the next step include its starting moment, so an event exactly at the entry time fires.
  p.entered = true;
  p.fadeLeft = 0.0f;
}

// All conditions must hold, and an empty list holds, which leaves such a transition to its exit
// time alone.
bool AnimationController::ConditionsHold(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    const Value& v = values_[static_cast<std::size_t>(c.parameterIndex)];
    const bool isInt =
        asset_->parameters[static_cast<std::size_t>(c.parameterIndex)].type == AnimatorParameterType::Int;
    // Integers are compared as floats, which are exact only up to 16777216 in size; 16777217 would
    // equal a threshold of 16777216.
    const float n = isInt ? static_cast<float>(v.integer) : v.number;
    bool holds = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: holds = v.flag; break;
      case AnimatorConditionMode::IfNot: holds = !v.flag; break;
      case AnimatorConditionMode::Greater: holds = n > c.threshold; break;
      case AnimatorConditionMode::Less: holds = n < c.threshold; break;
      case AnimatorConditionMode::Equals: holds = n == c.threshold; break;
      case AnimatorConditionMode::NotEqual: holds = n != c.threshold; break;
    }
    if (!holds) return false;
  }
  return true;
}

// The first match wins: any-state transitions come before the state's own, each in asset order.
// Exit times of any-state transitions are measured on the clip now playing.
const AnimatorTransition* AnimationController::PickTransition(const AnimatorLayer& layer, const LayerPlayback& p,
                                                              bool loop, double from, double to,
                                                              bool includeFrom) const {
  const AnimatorState& state = layer.states[static_cast<std::size_t>(p.state)];
  for (const AnimatorTransition& t : layer.anyState) {
    // Without this check, an any-state transition whose conditions stay true would re-enter its
    // own state on each step and hold it at the start.
    if (!t.canTransitionToSelf && t.destination == p.state) continue;
    if (ExitTimeMet(t, loop, from, to, includeFrom) && ConditionsHold(t)) return &t;
  }
  for (const AnimatorTransition& t : state.transitions) {
    if (ExitTimeMet(t, loop, from, to, includeFrom) && ConditionsHold(t)) return &t;
  }
  return nullptr;
}

// Fires the clip events between `from` and `to`, given in seconds, and returns false when the
// caller must stop touching this controller. With a 1 s loop, a step from 0.9 to 2.2 covers loops
// 0 to 2, and an event at 0.5 fires once, at 1.5.
bool AnimationController::FireEvents(const Ref<AnimationController>& self,
                                     const Ref<AnimationControllerAsset>& asset, const AnimationClip& clip,
                                     double from, double to, bool includeFrom) {
  const double length = clip.length;
  const std::uint32_t version = playbackVersion_;
  double firstLoop = 0.0, lastLoop = 0.0;
  if (clip.loop) {
    firstLoop = std::floor(from / length);
    lastLoop = std::floor(to / length);
    // Keeps the latest loops: a step from 0 to 20.5 clip lengths has lastLoop 20 and starts at 13,
    // which makes eight.
    firstLoop = std::max(firstLoop, lastLoop - kMaxLoopsPerStep + 1.0);
  } else {
    // Once a clip that does not loop has passed its end, both bounds equal its length and the
    // window is empty, so its last event does not repeat.
    from = std::min(from, length);
    to = std::min(to, length);
  }
  for (double loop = firstLoop; loop <= lastLoop; loop += 1.0) {
    for (const AnimationEvent& e : clip.events) {
      if (!InWindow(loop * length + e.time, from, to, includeFrom)) continue;
      const int ran = SendAnimationEvent(GetNode(), e.function);
      // Must directly follow the call: the handler may have destroyed this controller or the asset
      // that owns `clip` and `e`. `self` is tested first because playbackVersion_ is a member and
      // can only be read while the controller exists.
      if (!self || !asset || playbackVersion_ != version) return false;
      if (ran == 0) WarnOnce(e.function, "no component has a method for the clip event");
    }
  }
  return true;
}

void AnimationController::Advance(float dt) {
  // Written as a negation so that a NaN is rejected along with negative steps. A step of 0 goes
  // on: it can still fire events at the entry time and take transitions.
  if (Sync() == nullptr || !(dt >= 0.0f)) return;
  // Clip events run game code that may replace or free the asset, disable this controller or destroy it;
  // `asset` and `self` tell afterwards.
  const Ref<AnimationControllerAsset> asset = controller;
  const Ref<AnimationController> self(this);
  for (std::size_t li = 0; li < layers_.size(); ++li) {
    const AnimatorLayer& layer = asset_->layers[li];
    LayerPlayback& p = layers_[li];
    const AnimatorState& state = layer.states[static_cast<std::size_t>(p.state)];
    const AnimationClip& clip = asset_->ClipOf(state);
    // State speed, component speed and the optional parameter multiply: 1.5 * 2 * 0.5 gives 1.5,
    // so a dt of 0.1 moves the clip by 0.15 s. A negative product becomes 0, which holds the clip
    // still while transitions are still tested.
    double rate = static_cast<double>(state.speed) * speed;
    if (state.speedParameterIndex >= 0) rate *= values_[static_cast<std::size_t>(state.speedParameterIndex)].number;
    rate = std::max(0.0, rate);
    const double from = p.time;
    const double to = from + dt * rate;
    const bool includeFrom = p.entered;
    // Stored before the events run. If a handler calls Play on another layer, the step ends early,
    // and the time kept here stops events that already fired from firing again next frame.
    p.time = to;
    p.entered = false;
    p.fadeLeft = std::max(0.0f, p.fadeLeft - dt);
    // A layer with zero weight still advances and changes state; only its events are silent.
    if (p.weight > 0.0f && !clip.events.empty()) {
      // After a restart `p` may refer to an element that layers_ no longer has, so nothing below
      // may run.
      if (!FireEvents(self, asset, clip, from, to, includeFrom)) return;
    }
    const double length = clip.length;
    // Exit times are in clip lengths, hence the division. Picking after the events lets a trigger
    // set by a handler start its transition in this same step.
    const AnimatorTransition* t = PickTransition(layer, p, clip.loop, from / length, to / length, includeFrom);
    if (t == nullptr) continue;
    // Only the triggers of the transition taken are used up; others stay set until a transition
    // needs them. Layers run in order, so a trigger used by layer 0 is already clear when layer 1
    // is tested.
    for (const AnimatorCondition& c : t->conditions) {
      if (asset_->parameters[static_cast<std::size_t>(c.parameterIndex)].type == AnimatorParameterType::Trigger)
        values_[static_cast<std::size_t>(c.parameterIndex)].flag = false;
    }
    Enter(p, *asset_, layer, t->destination, t->offset);
    // Set after Enter, which zeroes fadeLeft. Time left over beyond the exit time is not carried
    // into the new state, which starts at its offset.
    p.fadeLeft = t->duration;
  }
}

void AnimationController::Register(TypeRegistry& types) {
  // Only the set-up is registered. Parameter values and layer states are not, since Restart
  // rebuilds them from the asset.
  types.ComponentClass<AnimationController>("AnimationController")
      .Field("controller", &AnimationController::controller)
      .Field("speed", &AnimationController::speed)
      .Field("applyRootMotion", &AnimationController::applyRootMotion);
}

}  // namespace engine
