#pragma once
// Component: behaviour attached to a SceneNode. The node owns it; everything else keeps a Ref.
//
// Hooks are public virtuals; override them in the public section of the derived class (the engine detects at
// compile time which per-frame hooks a class overrides, so classes without Update cost nothing per frame).
// Lifecycle (see docs/architecture.md): Awake once when the component first sits on an active node in the world;
// OnEnable/OnDisable as it becomes active and enabled or stops being so; Start once before its first
// Update/FixedUpdate; OnDestroy when it is removed at the end of the frame it was destroyed in.
//
// A component is also the runner of routines and delayed calls: they end when it is destroyed, and routines
// also end when its node is deactivated.
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/InplaceFunction.h"
#include "engine/core/Object.h"
#include "engine/core/SlabPool.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {

class SceneNode;
class World;
class Collider;
class Routine;

using HookMask = std::uint8_t;
inline constexpr HookMask kHookUpdate = 1;
inline constexpr HookMask kHookFixedUpdate = 2;
inline constexpr HookMask kHookLateUpdate = 4;

using DelayedCall = InplaceFunction<void(), 48>;

class Component : public Object {
 public:
  ~Component() override;

  // Components of like size share slabs, so the frame's walks over them stay in cache.
  static void* operator new(std::size_t bytes) { return SlabPool::Allocate(bytes); }
  static void operator delete(void* block, std::size_t bytes) { SlabPool::Free(block, bytes); }

  SceneNode& GetNode() const { return *node_; }
  World* GetWorld() const;
  const std::string& GetName() const;

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on a node active in the hierarchy, in the world and awake.
  bool IsActiveAndEnabled() const;
  bool HasStarted() const { return started_; }

  // --- routines -------------------------------------------------------------------------------------------
  // Runs the routine's body at once up to its first wait. On an inactive runner nothing starts (a warning
  // is logged) and the handle is null.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // --- delayed calls (scaled time; they keep running while the node is inactive) ---------------------------
  void Invoke(DelayedCall call, float delay);
  void InvokeRepeating(DelayedCall call, float delay, float period);
  void CancelInvoke();
  bool IsInvoking() const;

  // --- hooks ----------------------------------------------------------------------------------------------
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerStay(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnApplicationFocus(bool hasFocus) {}
  virtual void OnDestroy() {}

 protected:
  Component() = default;

 private:
  friend class SceneNode;
  friend class World;
  friend class RoutineScheduler;
  friend class DelayedCalls;

  SceneNode* node_ = nullptr;  // the owner; set when attached
  HookMask hooks_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enabledHookDelivered_ = false;  // OnEnable ran and OnDisable has not: "active and enabled"
  bool released_ = false;              // OnDestroy ran; the node frees it next
  bool receivesFrameHooks_ = false;    // started and active-and-enabled: the per-frame walks test only this
  std::int32_t hookSlot_[3] = {-1, -1, -1};
  std::uint32_t liveRoutines_ = 0;
  std::uint32_t liveInvokes_ = 0;
};

// Which per-frame hooks T overrides (T or a base between T and Component).
template <class T>
constexpr HookMask HookMaskOf() {
  static_assert(std::is_base_of_v<Component, T>);
  HookMask mask = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>) mask |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>)
    mask |= kHookFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>) mask |= kHookLateUpdate;
  return mask;
}

}  // namespace engine
