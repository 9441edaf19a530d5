#pragma once
// AnimationControllerAsset: the read-only description of an animation state machine — its parameters, its
// clips, its layers with their states, the transitions between states and the events placed in the clips.
// Loaded through Resources (the world's resource cache owns it) or made with FromJson (the caller owns it);
// controllers refer to it with a Ref, so an asset that goes away simply stops playing.
//
// The content names things (a transition's destination state, a condition's parameter, a state's clip);
// Check() resolves those names to indices once, so playback compares integers only. Loaded through the
// resource cache, an asset whose check fails does not load (the error names the file and the place in it);
// one made in code whose check failed plays as no asset. Units: seconds for clip lengths, event times and transition durations; exit
// times and offsets are normalized (1 = one clip length).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/reflect/Asset.h"

namespace engine {

class TypeRegistry;

// A stable 32-bit id of a parameter or state name (FNV-1a), for callers that look a name up once and keep
// the id.
constexpr std::int32_t AnimatorNameHash(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
  return static_cast<std::int32_t>(h);
}

enum class AnimatorParameterType : std::uint8_t { Trigger, Bool, Float, Int };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  bool defaultBool = false;
  float defaultFloat = 0.0f;
  int defaultInt = 0;

  std::int32_t nameHash = 0;  // resolved: AnimatorNameHash(name)
};

struct AnimationEvent {
  float time = 0.0f;     // seconds into the clip, 0 ... length
  std::string function;  // a no-argument method of the components on the controller's node
};

// A timeline: this engine has no skinned meshes, so a clip only gives its state a length and events.
struct AnimationClip {
  std::string name;
  float length = 1.0f;
  bool loop = false;
  std::vector<AnimationEvent> events;  // sorted by time once checked
};

enum class AnimatorConditionMode : std::uint8_t {
  If,        // trigger set, or bool true
  IfNot,     // bool false
  Greater,   // float or int above the threshold
  Less,      // float or int below the threshold
  Equals,    // float or int equal to the threshold
  NotEqual,  // float or int different from the threshold
};

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0.0f;

  int parameterIndex = -1;  // resolved
};

struct AnimatorTransition {
  std::string to;                             // a state of the same layer
  std::vector<AnimatorCondition> conditions;  // all must hold
  float exitTime = -1.0f;           // normalized; negative: none. Below 1 on a looping state it is met once per loop
  float duration = 0.0f;            // seconds of cross-fade (the destination plays at once; see IsInTransition)
  float offset = 0.0f;              // normalized time the destination starts at
  bool canTransitionToSelf = true;  // any-state transitions only

  int destination = -1;  // resolved
  bool HasExitTime() const { return exitTime >= 0.0f; }
};

struct AnimatorState {
  std::string name;
  std::string clip;  // a clip of the asset; empty: an empty one-second clip
  float speed = 1.0f;
  std::string speedParameter;  // a float parameter that multiplies `speed`; empty: none
  std::vector<AnimatorTransition> transitions;

  std::int32_t nameHash = 0;     // resolved
  int clipIndex = -1;            // resolved, -1 for the empty clip
  int speedParameterIndex = -1;  // resolved
};

struct AnimatorLayer {
  std::string name;
  float weight = 1.0f;       // at start
  std::string defaultState;  // empty: the first state
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyState;  // tried before the current state's own transitions

  int defaultStateIndex = 0;  // resolved
};

class AnimationControllerAsset : public Asset {
 public:
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimationClip> clips;
  std::vector<AnimatorLayer> layers;

  AnimationControllerAsset() = default;

  // Reads the JSON form (AnimationControllerAssetJson.cpp lists the members) and checks it. On bad content
  // returns null and sets `error` to the JSON location and what was expected there
  // ("/layers/0/states/1/speed: expected a number >= 0").
  static std::unique_ptr<AnimationControllerAsset> FromJson(const nlohmann::json& json, std::string& error);
  // The same from text; a syntax error reports its byte offset.
  static std::unique_ptr<AnimationControllerAsset> FromJsonText(std::string_view text, std::string& error);

  // Resolves the names and checks what the shape of a file cannot say (names that exist and are unique,
  // conditions that suit their parameter, a transition that can end). False, with `error` as above, when
  // something is wrong; the asset is then not playable.
  bool Check(std::string& error);
  bool IsPlayable() const { return playable_; }
  // After the resource loader filled the fields: Check, reporting what is wrong at its place in the file,
  // which fails the load.
  void Validate(ValidationContext& context) override;
  // Checks an asset that did not come through Validate (filled in code), logging what is wrong.
  void OnLoaded() override;

  // -1 when absent.
  int FindParameter(std::string_view parameterName) const;
  int FindParameter(std::int32_t nameHash) const;
  int FindLayer(std::string_view layerName) const;
  int FindState(int layer, std::string_view stateName) const;
  // The clip a checked state plays.
  const AnimationClip& ClipOf(const AnimatorState& state) const;

  // The asset, its records and enums, for files and copies.
  static void Register(TypeRegistry& types);

 private:
  bool playable_ = false;
  bool checked_ = false;
};

}  // namespace engine
