#pragma once
// World: the running scene and its frame loop.
//
// One frame, Tick(dt):
//   1. pending Start hooks (tree order)
//   2. fixed steps while the accumulator holds one: FixedUpdate hooks -> FixedStep systems (physics moves
//      bodies, finds contacts, calls trigger hooks) -> routines waiting for the physics step
//   3. Update hooks
//   4. routines waiting for the next frame, seconds, a condition, a tween or another routine (start order)
//   5. delayed and repeating calls
//   6. Tweens systems      7. AnimationAndNavigation systems      8. LateUpdate hooks
//   9. Render systems      10. routines waiting for the end of the frame
//   11. removal of destroyed objects, then FrameEnd systems
//
// Steps 8 and 9 are the presentation: LateUpdate is the hook of what follows the simulation to show it
// (cameras, billboards) and the render stage lays out and draws. A world that plays out time nobody watches
// (the catch-up after a time away) turns them off with SetPresenting(false); every other step runs as ever,
// so the simulation's results are those of play.
//
// Ownership: the world owns the scene root (and through it every node in the world) and its systems. One world
// is current at a time (World::Current()); ending a world destroys every node, then runs the static resets.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Time.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class RoutineScheduler;
class DelayedCalls;

struct WorldSettings {
  std::uint64_t seed = 1;
  float fixedDeltaTime = 0.02f;
  int targetFrameRate = 60;
};

class World {
 public:
  explicit World(const WorldSettings& settings = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World* Current();

  // --- scene --------------------------------------------------------------------------------------------
  // A new empty node under `parent` (nullptr: a scene root).
  SceneNode& CreateNode(std::string name, SceneNode* parent = nullptr);
  // Puts a detached tree under `parent` (nullptr: a scene root). Its Awake hooks run now, in tree order.
  SceneNode& Attach(std::unique_ptr<SceneNode> tree, SceneNode* parent = nullptr);
  // Puts several detached trees under `parent` at once (a loaded scene's top-level nodes), then runs their
  // Awake hooks in tree order: every Awake sees all of them in the world, find-by-path included.
  void AttachAll(std::vector<std::unique_ptr<SceneNode>> trees, SceneNode* parent = nullptr);
  std::size_t GetRootCount() const;
  SceneNode& GetRoot(std::size_t index) const;
  // Active nodes only. "a/b/c" is a path from a scene root; a name without "/" matches anywhere (tree order).
  SceneNode* FindByPath(std::string_view path) const;
  SceneNode* FindByName(std::string_view name, bool includeInactive = false) const;
  SceneNode* FindWithTag(std::string_view tag) const;  // active only
  void FindAllWithTag(std::string_view tag, std::vector<SceneNode*>& out) const;
  // Every component of type T in the world, tree order.
  template <class T>
  void FindComponents(std::vector<T*>& out, bool includeInactive = false) const {
    sceneRoot_->GetComponentsInChildren(out, includeInactive);
  }
  template <class T>
  T* FindComponent(bool includeInactive = false) const {
    return sceneRoot_->GetComponentInChildren<T>(includeInactive);
  }
  template <class F>
  void WalkNodes(F&& visit, bool includeInactive = true) {
    for (std::size_t i = 0; i < sceneRoot_->children_.size(); ++i)
      sceneRoot_->children_[i]->Walk(visit, includeInactive);
  }

  // --- destruction (deferred to the end of the frame) ----------------------------------------------------
  void Destroy(SceneNode& node);
  void Destroy(Component& component);
  void DestroyImmediate(SceneNode& node);
  void DestroyImmediate(Component& component);
  // Detaches every child at once (they become scene roots) and destroys them at the end of the frame.
  void DestroyAllChildren(SceneNode& node);

  // --- the frame ----------------------------------------------------------------------------------------
  void Tick(float dt);
  // Delivers OnApplicationFocus to every active, enabled component.
  void SetApplicationFocus(bool hasFocus);
  // Whether LateUpdate hooks and render-stage systems run (on unless turned off).
  void SetPresenting(bool presenting) { presenting_ = presenting; }
  bool IsPresenting() const { return presenting_; }
  TimeState& GetTime() { return time_; }
  const TimeState& GetTime() const { return time_; }
  // The frame stage running now (for assertions and diagnostics).
  bool IsInFixedStep() const { return time_.inFixedStep; }

  RoutineScheduler& Routines() { return *routines_; }
  DelayedCalls& Invokes() { return *invokes_; }

  template <class T>
  T& GetSystem() {
    const std::size_t key = SystemKey<T>();
    if (key >= systemsByKey_.size()) systemsByKey_.resize(key + 1, nullptr);
    if (systemsByKey_[key] == nullptr) systemsByKey_[key] = &AddSystem(std::make_unique<T>(*this));
    return static_cast<T&>(*systemsByKey_[key]);
  }
  template <class T>
  T* FindSystem() const {
    const std::size_t key = SystemKey<T>();
    return key < systemsByKey_.size() ? static_cast<T*>(systemsByKey_[key]) : nullptr;
  }

  // Counters for tests and the stats line.
  std::size_t LiveComponentCount() const { return liveComponents_; }

 private:
  friend class SceneNode;
  friend class Component;

  template <class T>
  static std::size_t SystemKey() {
    static const std::size_t key = nextSystemKey_++;
    return key;
  }
  WorldSystem& AddSystem(std::unique_ptr<WorldSystem> system);
  void RunStage(FrameStage stage, float dt);

  // Lifecycle plumbing called by SceneNode/Component.
  void OnTreeEntered(SceneNode& root);    // a tree was attached: Awake/OnEnable for its active nodes
  void OnNodeActivated(SceneNode& node);  // node became active in the hierarchy (in the world)
  void OnNodeDeactivated(SceneNode& node);
  void AwakeComponent(Component& c);
  void DeliverEnable(Component& c);
  void DeliverDisable(Component& c);
  void RegisterHooks(Component& c);
  void UnregisterHooks(Component& c);
  void QueueStart(Component& c);
  void RunPendingStarts();
  template <int List>
  void RunHook();
  void FlushDestroyed();
  void CompactHookLists();
  void DestroyNodeNow(SceneNode& node);
  void ReleaseTree(SceneNode& root);    // every component of the tree released, in tree order
  void EndScene();                      // the world's end: every tree destroyed, in scene order
  void ReleaseComponent(Component& c);  // hooks/routines/invokes off; OnDestroy

  TimeState time_;
  std::unique_ptr<SceneNode> sceneRoot_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<DelayedCalls> invokes_;
  std::vector<Component*> hookLists_[3];
  bool hookListHasHoles_[3] = {false, false, false};
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<Ref<SceneNode>> destroyedNodes_, destroyedNodesScratch_;
  std::vector<Ref<Component>> destroyedComponents_, destroyedComponentsScratch_;
  std::vector<std::unique_ptr<WorldSystem>> systems_;
  std::vector<WorldSystem*> systemsByKey_;
  std::vector<WorldSystem*> stageSystems_[5];
  std::size_t liveComponents_ = 0;
  double accumulator_ = 0.0;
  bool ending_ = false;
  bool presenting_ = true;
  World* previous_ = nullptr;
  static inline std::size_t nextSystemKey_ = 0;
};

}  // namespace engine
