#pragma once
// AnimationController: plays an AnimationControllerAsset on its node — the parameter values, and per layer
// the current state, its clip time and its weight. The world's AnimationSystem advances every enabled
// controller once per frame (scaled time × `speed`); clip events fire there and call the method of their
// name on the components of this node (AnimationEventReceiver.h). A layer of weight 0 keeps playing but
// fires no events. Transitions take effect at once; their duration only shows in IsInTransition.
//
// Parameters are set by name or by id (AnimatorNameHash, computed once by the caller). A trigger stays set
// until a transition that tests it is taken, or until it is reset. Setting a parameter the asset lacks, or one
// of another type, logs a warning once per name and does nothing. Disabling the controller (or deactivating
// its node) puts it back in its default states with default parameter values, and so does a new `controller`.
//
// The asset is shared and read-only, owned by the resource cache (or whoever made it); the controller keeps a
// Ref, and plays nothing once the asset is gone or when it failed its check.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationControllerAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class AnimationSystem;
class TypeRegistry;

class AnimationController : public Component {
 public:
  Ref<AnimationControllerAsset> controller;  // the machine to play; a new one restarts playback
  float speed = 1.0f;                        // playback rate of every layer
  bool applyRootMotion = false;              // kept for scene data: clips carry no motion

  ~AnimationController() override;

  static std::int32_t StringToHash(std::string_view name) { return AnimatorNameHash(name); }

  // Sets `controller`; playback restarts in the default states with default values.
  void SetController(Ref<AnimationControllerAsset> asset);
  // The asset being played: null when none is set, it is gone or it is not playable.
  const AnimationControllerAsset* GetPlaying() const;

  // --- parameters -------------------------------------------------------------------------------------------
  void SetTrigger(std::string_view name);
  void SetTrigger(std::int32_t id);
  void ResetTrigger(std::string_view name);
  void ResetTrigger(std::int32_t id);
  void SetBool(std::string_view name, bool value);
  void SetBool(std::int32_t id, bool value);
  void SetFloat(std::string_view name, float value);
  void SetFloat(std::int32_t id, float value);
  void SetInteger(std::string_view name, int value);
  void SetInteger(std::int32_t id, int value);
  bool GetBool(std::string_view name) const;
  bool GetBool(std::int32_t id) const;
  float GetFloat(std::string_view name) const;
  float GetFloat(std::int32_t id) const;
  int GetInteger(std::string_view name) const;
  int GetInteger(std::int32_t id) const;
  // Whether the trigger is set and waiting for a transition.
  bool IsTriggerSet(std::string_view name) const;
  // The asset's parameters (name, type, default), empty without an asset.
  std::span<const AnimatorParameter> GetParameters() const;
  bool HasParameter(std::string_view name) const;

  // --- layers ---------------------------------------------------------------------------------------------
  int GetLayerCount() const;
  int GetLayerIndex(std::string_view layerName) const;  // -1 when absent
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);  // clamped to 0 ... 1
  // Empty when the layer does not exist.
  std::string_view GetCurrentStateName(int layer = 0) const;
  bool IsInState(int layer, std::string_view stateName) const;
  // Time in the current state in clip lengths: 2.25 is a quarter into the third loop.
  float GetNormalizedTime(int layer = 0) const;
  float GetCurrentClipLength(int layer = 0) const;
  // True while the cross-fade of the last transition lasts (the destination already plays).
  bool IsInTransition(int layer = 0) const;
  // Jumps to a state of the layer at a normalized time; its events from that time on fire.
  void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);

  // One step of playback: clip times, events, then transitions. The AnimationSystem calls it.
  void Advance(float dt);

  void OnEnable() override;
  void OnDisable() override;

  // This component for files and copies.
  static void Register(TypeRegistry& types);

 private:
  friend class AnimationSystem;

  struct Value {
    bool flag = false;  // trigger or bool
    int integer = 0;
    float number = 0.0f;
  };
  struct LayerPlayback {
    int state = 0;
    double time = 0.0;  // seconds into the state, not wrapped by loops
    float weight = 1.0f;
    bool entered = true;  // the next step includes the state's start time
    float fadeLeft = 0.0f;
  };

  // Playback state follows `controller`, which files and copies set directly: rebuilt when it changed.
  const AnimationControllerAsset* Sync() const;
  void Restart() const;
  int Lookup(std::string_view name, AnimatorParameterType type, const char* what) const;
  int Lookup(std::int32_t id, AnimatorParameterType type, const char* what) const;
  template <class Key, class V>
  void Write(Key key, AnimatorParameterType type, V Value::*field, V value, const char* what);
  template <class Key, class V>
  V Read(Key key, AnimatorParameterType type, V Value::*field, const char* what) const;
  void WarnOnce(std::string_view name, const char* what) const;
  bool ConditionsHold(const AnimatorTransition& t) const;
  const AnimatorTransition* PickTransition(const AnimatorLayer& layer, const LayerPlayback& p, bool loop,
                                           double from, double to, bool includeFrom) const;
  static void Enter(LayerPlayback& p, const AnimationControllerAsset& asset, const AnimatorLayer& layer, int state,
                    float normalizedTime);
  // False when a handler changed the playback (a new asset, Play, disabling): the step then stops.
  bool FireEvents(const Ref<AnimationController>& self, const Ref<AnimationControllerAsset>& asset,
                  const AnimationClip& clip, double from, double to, bool includeFrom);

  // Built lazily for the asset `builtFor_`, so const getters may rebuild it.
  mutable ObjectId builtFor_;
  mutable const AnimationControllerAsset* asset_ = nullptr;
  mutable std::vector<Value> values_;
  mutable std::vector<LayerPlayback> layers_;
  mutable std::vector<std::string> warned_;
  mutable std::uint32_t playbackVersion_ = 0;  // bumped by every restart or jump
  AnimationSystem* system_ = nullptr;
  int systemSlot_ = -1;
};

}  // namespace engine
