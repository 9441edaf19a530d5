/*
 * Runs a scene through its life: trees enter under a hidden root, their components are woken,
 * enabled, started and called each frame, and removal happens mostly at the frame's end. A
 * component moves through flags (awoken_, enabledHookDelivered_, started_, released_), each set
 * before its hook is called, so a hook that calls back in sees the new state. Hooks may add or
 * destroy objects at almost any point, so the loops here go by index, hold Refs, or leave null
 * holes instead of erasing. Tick fixes the order of the stages, and its last steps flush destroyed
 * objects and then compact the hook lists.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Random.h"
#include "engine/core/StaticReset.h"
#include "engine/routine/DelayedCalls.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {
namespace {
World* gCurrent = nullptr;
constexpr int kUpdateList = 0, kFixedList = 1, kLateList = 2;
// Indexed by the three list constants above; hookLists_, hookSlot_ and hookListHasHoles_ use the
// same index, so the order must agree everywhere.
constexpr HookMask kListBits[3] = {kHookUpdate, kHookFixedUpdate, kHookLateUpdate};
}  // namespace

World::World(const WorldSettings& settings) {
  // Worlds can nest: the one current until now is remembered, and the destructor makes it current
  // again.
  previous_ = gCurrent;
  gCurrent = this;
  time_.fixedDeltaTime = settings.fixedDeltaTime;
  time_.targetFrameRate = settings.targetFrameRate;
  Random::Seed(settings.seed);
  // The node's constructor is private and open to World as a friend, which std::make_unique is
  // not, hence the plain new. The root gets its world_ by hand because it is never attached;
  // Attach asserts on that pointer.
  sceneRoot_ = std::unique_ptr<SceneNode>(new SceneNode("<scene>"));
  sceneRoot_->world_ = this;
  sceneRoot_->isSceneRoot_ = true;
  routines_ = std::make_unique<RoutineScheduler>(*this);
  invokes_ = std::make_unique<DelayedCalls>(*this);
}

World::~World() {
  World* const outer = gCurrent;
  // Hooks run during the teardown, and Current() has to give them this world even when another one
  // is current. Afterwards that other world is restored, or previous_ if this one was current.
  gCurrent = this;
  ending_ = true;
  for (auto& system : systems_) system->OnWorldEnding();
  // The scene goes while systems and routines still exist, since releasing a component calls into
  // routines_ and invokes_ and its hooks may use a system. The static resets come last, after the
  // hooks and systems that could still write to static state.
  EndScene();
  routines_->StopAll();
  systems_.clear();
  StaticReset::RunAll();
  gCurrent = outer == this ? previous_ : outer;
}

World* World::Current() { return gCurrent; }

// --- scene ------------------------------------------------------------------------------------------------

SceneNode& World::CreateNode(std::string name, SceneNode* parent) {
  return Attach(SceneNode::CreateDetached(std::move(name)), parent);
}

SceneNode& World::Attach(std::unique_ptr<SceneNode> tree, SceneNode* parent) {
  SceneNode* target = parent != nullptr ? parent : sceneRoot_.get();
  ENGINE_ASSERT(target->world_ == this, "attach under a node of this world");
  return target->AddChild(std::move(tree));
}

void World::AttachAll(std::vector<std::unique_ptr<SceneNode>> trees, SceneNode* parent) {
  SceneNode* target = parent != nullptr ? parent : sceneRoot_.get();
  ENGINE_ASSERT(target->world_ == this, "attach under a node of this world");
  std::vector<Ref<SceneNode>> attached;
  attached.reserve(trees.size());
  // First pass: link every tree and set its flags, with no Awake or OnEnable yet. The second pass
  // runs the hooks, so the first tree's Awake can already find the last tree.
  for (auto& tree : trees) {
    ENGINE_ASSERT(tree != nullptr && tree->parent_ == nullptr && tree->world_ == nullptr,
                  "AttachAll takes detached trees");
    SceneNode& node = *tree;
    node.parent_ = target;
    target->children_.push_back(std::move(tree));
    node.MarkTransformDirty();
    node.RefreshActiveFlagsSilently(target->activeInHierarchy_);
    node.SetWorldRecursive(this);
    attached.emplace_back(node);
  }
  // A hook may destroy a later tree at once; the Refs notice.
  for (auto& ref : attached) {
    if (SceneNode* node = ref.Get()) OnTreeEntered(*node);
  }
}

std::size_t World::GetRootCount() const { return sceneRoot_->children_.size(); }
SceneNode& World::GetRoot(std::size_t index) const { return sceneRoot_->GetChild(index); }

namespace {
// Matches the first path part against this node and the rest against its children. For "a/b/c",
// part is "a" and rest is "b/c"; the last part has no slash and ends the search. A dead end
// returns null and the caller tries the next sibling, so two nodes named "a" are both explored. An
// inactive node ends its branch.
SceneNode* FindPathFrom(SceneNode& node, std::string_view path) {
  const std::size_t slash = path.find('/');
  const std::string_view part = path.substr(0, slash);
  if (!node.IsActiveInHierarchy() || node.GetName() != part) return nullptr;
  if (slash == std::string_view::npos) return &node;
  const std::string_view rest = path.substr(slash + 1);
  for (std::size_t i = 0; i < node.GetChildCount(); ++i) {
    if (SceneNode* found = FindPathFrom(node.GetChild(i), rest)) return found;
  }
  return nullptr;
}
}  // namespace

SceneNode* World::FindByPath(std::string_view path) const {
  // One leading slash is dropped before the test for a bare name, so "/Door" is looked up like
  // "Door", at any depth.
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (path.find('/') == std::string_view::npos) return FindByName(path);
  for (auto& root : sceneRoot_->children_) {
    if (SceneNode* found = FindPathFrom(*root, path)) return found;
  }
  return nullptr;
}

SceneNode* World::FindByName(std::string_view name, bool includeInactive) const {
  SceneNode* found = nullptr;
  // The walk cannot be stopped early, so the null test keeps the first match in tree order while
  // the remaining nodes are still visited. The const_cast is needed because WalkNodes is not
  // const.
  const_cast<World*>(this)->WalkNodes(
      [&](SceneNode& n) {
        if (found == nullptr && n.GetName() == name) found = &n;
      },
      includeInactive);
  return found;
}

SceneNode* World::FindWithTag(std::string_view tag) const {
  SceneNode* found = nullptr;
  const_cast<World*>(this)->WalkNodes(
      [&](SceneNode& n) {
        if (found == nullptr && n.GetTag() == tag) found = &n;
      },
      false);
  return found;
}

void World::FindAllWithTag(std::string_view tag, std::vector<SceneNode*>& out) const {
  const_cast<World*>(this)->WalkNodes(
      [&](SceneNode& n) {
        if (n.GetTag() == tag) out.push_back(&n);
      },
      false);
}

// --- lifecycle ----------------------------------------------------------------------------------------------

void World::OnTreeEntered(SceneNode& root) {
  // Inactive branches are skipped: their components stay unawoken until their node becomes active.
  root.Walk([this](SceneNode& n) { OnNodeActivated(n); }, false);
}

void World::OnNodeActivated(SceneNode& node) {
  // The size is read again on each turn, so a component that an Awake adds to this node is reached
  // too. The awoken_ and enabledHookDelivered_ tests keep it from getting either hook twice.
  for (std::size_t i = 0; i < node.components_.size(); ++i) {
    if (!node.activeInHierarchy_) return;  // a hook switched the node off again
    Component& c = *node.components_[i];
    if (c.released_) continue;
    // Awake runs for a disabled component as well; only OnEnable depends on enabled_.
    if (!c.awoken_) AwakeComponent(c);
    DeliverEnable(c);
  }
}

void World::OnNodeDeactivated(SceneNode& node) {
  for (std::size_t i = 0; i < node.components_.size(); ++i) {
    Component& c = *node.components_[i];
    DeliverDisable(c);
    // Routines end with deactivation even if the component was disabled already. Delayed calls are
    // not cancelled here, only in ReleaseComponent.
    routines_->StopAllOf(c);
  }
}

void World::AwakeComponent(Component& c) {
  c.awoken_ = true;
  ++liveComponents_;
  RegisterHooks(c);
  c.Awake();
}

void World::DeliverEnable(Component& c) {
  if (c.enabledHookDelivered_ || !c.enabled_ || !c.awoken_ || c.released_ || !c.node_->activeInHierarchy_) return;
  c.enabledHookDelivered_ = true;
  // A component that has started gets its frame hooks back at once; a new one gets none until
  // RunPendingStarts has called its Start.
  c.receivesFrameHooks_ = c.started_;
  c.OnEnable();
  if (!c.started_ && !c.startQueued_) QueueStart(c);
}

void World::DeliverDisable(Component& c) {
  if (!c.enabledHookDelivered_) return;
  c.enabledHookDelivered_ = false;
  c.receivesFrameHooks_ = false;
  c.OnDisable();
}

void World::QueueStart(Component& c) {
  c.startQueued_ = true;
  pendingStarts_.push_back(Ref<Component>(c));
}

void World::RunPendingStarts() {
  // Components queued by a Start in this pass start in this pass too (before their first Update).
  for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* c = pendingStarts_[i].Get();
    if (c == nullptr) continue;
    c->startQueued_ = false;
    // Disabled meanwhile: it is queued again when it is next enabled.
    if (c->started_ || !c->enabledHookDelivered_) continue;
    c->started_ = true;
    // Set before Start, so that a component which disables itself in Start has the flag cleared by
    // DeliverDisable and it stays cleared.
    c->receivesFrameHooks_ = true;
    c->Start();
  }
  pendingStarts_.clear();
}

void World::RegisterHooks(Component& c) {
  for (int list = 0; list < 3; ++list) {
    if ((c.hooks_ & kListBits[list]) == 0) continue;
    // The slot is the component's index in the list, which lets UnregisterHooks find the entry
    // without a search.
    c.hookSlot_[list] = static_cast<std::int32_t>(hookLists_[list].size());
    hookLists_[list].push_back(&c);
  }
}

void World::UnregisterHooks(Component& c) {
  for (int list = 0; list < 3; ++list) {
    if (c.hookSlot_[list] < 0) continue;
    // RunHook may be walking this list, so the entry becomes null and nothing shifts. With A, B, C
    // listed, removing B leaves A, null, C; CompactHookLists later makes it A, C and changes C's
    // slot from 2 to 1.
    hookLists_[list][static_cast<std::size_t>(c.hookSlot_[list])] = nullptr;
    c.hookSlot_[list] = -1;
    hookListHasHoles_[list] = true;
  }
}

void World::CompactHookLists() {
  for (int list = 0; list < 3; ++list) {
    if (!hookListHasHoles_[list]) continue;
    auto& v = hookLists_[list];
    std::erase(v, nullptr);
    for (std::size_t i = 0; i < v.size(); ++i) v[i]->hookSlot_[list] = static_cast<std::int32_t>(i);
    hookListHasHoles_[list] = false;
  }
}

template <int List>
void World::RunHook() {
  // Components added during the walk are appended past `count` and wait for the next frame. The hook is
  // called directly (not through a member pointer) so that it is a plain virtual call.
  auto& v = hookLists_[List];
  const std::size_t count = v.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Read through the vector on each turn, because a hook that adds a component can make the list
    // reallocate.
    Component* c = v[i];
    if (c == nullptr || !c->receivesFrameHooks_) continue;
    if constexpr (List == kUpdateList) {
      c->Update();
    } else if constexpr (List == kFixedList) {
      c->FixedUpdate();
    } else {
      c->LateUpdate();
    }
  }
}

// --- destruction --------------------------------------------------------------------------------------------

void World::Destroy(SceneNode& node) {
  ENGINE_ASSERT(&node != sceneRoot_.get(), "the scene root cannot be destroyed");
  if (node.destroyRequested_) return;
  // The whole tree is marked, so GetComponent skips its components from now on, but only the top
  // node is queued. Frame hooks don't test this mark and go on until the flush.
  node.Walk([](SceneNode& n) {
    n.destroyRequested_ = true;
    for (auto& c : n.components_) c->destroyRequested_ = true;
  });
  destroyedNodes_.push_back(Ref<SceneNode>(node));
}

void World::Destroy(Component& component) {
  if (component.destroyRequested_) return;
  component.destroyRequested_ = true;
  destroyedComponents_.push_back(Ref<Component>(component));
}

void World::DestroyImmediate(SceneNode& node) { DestroyNodeNow(node); }

void World::DestroyImmediate(Component& component) {
  ReleaseComponent(component);
  component.node_->RemoveComponent(component);
}

void World::DestroyAllChildren(SceneNode& node) {
  while (node.GetChildCount() > 0) {
    SceneNode& child = node.GetChild(node.GetChildCount() - 1);
    Destroy(child);
    // Moving the child to the scene root takes it out of this node, which is what ends the loop.
    // It was marked and queued before, so the flush still removes it.
    child.SetParent(nullptr, true);
  }
}

void World::ReleaseComponent(Component& c) {
  if (c.released_) return;
  // Set first: a hook below that destroys the component again returns at once, and DeliverEnable
  // refuses it from here on.
  c.released_ = true;
  c.destroyRequested_ = true;
  DeliverDisable(c);
  routines_->StopAllOf(c);
  invokes_->CancelAll(c);
  UnregisterHooks(c);
  // A component that never woke gets no OnDestroy and was never counted in liveComponents_.
  if (c.awoken_) {
    c.OnDestroy();
    --liveComponents_;
  }
  // OnDestroy may have started something on the dying component.
  routines_->StopAllOf(c);
  invokes_->CancelAll(c);
}

void World::ReleaseTree(SceneNode& root) {
  root.Walk([this](SceneNode& n) {
    n.destroyRequested_ = true;
    for (std::size_t i = 0; i < n.components_.size(); ++i) ReleaseComponent(*n.components_[i]);
  });
}

void World::DestroyNodeNow(SceneNode& node) {
  // Every hook of the tree runs while it is whole and still linked to its parent; only then is it
  // detached and freed.
  ReleaseTree(node);
  std::unique_ptr<SceneNode> owned;
  node.DetachFromParent(owned);
  owned.reset();
}

void World::EndScene() {
  // Tree by tree in scene order, as DestroyNodeNow would go, each tree's hooks running while the trees after
  // it are still in the scene, and its components and children freed right after. Only the emptied top
  // nodes wait, to leave the list together at the end of the round: taking each from the front of the list
  // would shift all the rest, quadratic in a large scene. OnDestroy hooks may destroy or create more; the
  // rounds go on until the scene is empty.
  std::vector<std::unique_ptr<SceneNode>>& trees = sceneRoot_->children_;
  std::vector<Ref<SceneNode>> round;
  std::vector<std::unique_ptr<SceneNode>> emptied;
  while (!trees.empty()) {
    round.clear();
    for (const auto& tree : trees) round.emplace_back(tree.get());
    for (const Ref<SceneNode>& ref : round) {
      SceneNode* tree = ref.Get();
      // A hook may have destroyed or moved a later tree already.
      if (tree == nullptr || tree->parent_ != sceneRoot_.get()) continue;
      ReleaseTree(*tree);
      // Frees the contents now but leaves the empty node in the list, so the list doesn't shift
      // while hooks run and may append to it.
      tree->components_.clear();
      tree->children_.clear();
      tree->endedWithWorld_ = true;
    }
    // Keeps the trees that hooks added, in order. If A, B and C are emptied and A's OnDestroy
    // created D, kept ends at 1 and D is handled in the next round.
    std::size_t kept = 0;
    for (auto& tree : trees) {
      if (tree->endedWithWorld_) {
        tree->parent_ = nullptr;
        emptied.push_back(std::move(tree));
      } else {
        trees[kept++] = std::move(tree);
      }
    }
    trees.resize(kept);
    emptied.clear();
  }
}

void World::FlushDestroyed() {
  // OnDestroy hooks may destroy more; repeat until nothing is left.
  while (!destroyedComponents_.empty() || !destroyedNodes_.empty()) {
    // Swapping leaves empty lists for requests made by hooks during this pass, so the vectors
    // being walked don't change. Both pairs keep their capacity for later frames.
    destroyedComponentsScratch_.swap(destroyedComponents_);
    destroyedNodesScratch_.swap(destroyedNodes_);
    for (auto& ref : destroyedComponentsScratch_) {
      if (Component* c = ref.Get()) DestroyImmediate(*c);
    }
    for (auto& ref : destroyedNodesScratch_) {
      // The Ref is empty if the node already went with a queued ancestor or was destroyed directly
      // by a hook.
      if (SceneNode* n = ref.Get()) DestroyNodeNow(*n);
    }
    destroyedComponentsScratch_.clear();
    destroyedNodesScratch_.clear();
  }
}

// --- the frame ----------------------------------------------------------------------------------------------

WorldSystem& World::AddSystem(std::unique_ptr<WorldSystem> system) {
  WorldSystem& s = *system;
  systems_.push_back(std::move(system));
  for (int stage = 0; stage < 5; ++stage) {
    if (!s.RunsAt(static_cast<FrameStage>(stage))) continue;
    auto& list = stageSystems_[stage];
    // upper_bound places a system after those of equal order, so ties run in order of creation:
    // with orders 0 and 10 present, a new 0 goes between them.
    auto at = std::upper_bound(list.begin(), list.end(), &s,
                               [](WorldSystem* a, WorldSystem* b) { return a->OrderInStage() < b->OrderInStage(); });
    list.insert(at, &s);
  }
  return s;
}

void World::RunStage(FrameStage stage, float dt) {
  auto& list = stageSystems_[static_cast<int>(stage)];
  for (std::size_t i = 0; i < list.size(); ++i) list[i]->Step(stage, dt);
}

void World::Tick(float dt) {
  ENGINE_ASSERT(gCurrent == this, "ticking a world that is not the current one");
  dt = std::max(0.0f, dt);
  TimeState& t = time_;
  ++t.frameCount;
  t.unscaledDeltaTime = dt;
  t.deltaTime = std::min(dt, t.maximumDeltaTime) * t.timeScale;
  t.time += t.deltaTime;
  t.unscaledTime += dt;

  RunPendingStarts();

  // The cap applies again after scaling. With dt 0.5, a maximum of 1/3 and a scale of 2, deltaTime
  // is about 0.667, but only 0.333 goes to fixed steps.
  accumulator_ += std::min(t.deltaTime, t.maximumDeltaTime);
  // The small tolerance keeps rounding from delaying a step that is due. A deltaTime of 0.05 with
  // steps of 0.02 runs two and carries about 0.01 over. A step of zero would never drain the
  // accumulator, so it runs none.
  while (accumulator_ + 1e-9 >= t.fixedDeltaTime && t.fixedDeltaTime > 0.0f) {
    accumulator_ -= t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedStep = true;
    RunHook<kFixedList>();
    RunStage(FrameStage::FixedStep, t.fixedDeltaTime);
    routines_->ResumePhysicsStepWaits();
    t.inFixedStep = false;
  }

  RunHook<kUpdateList>();
  routines_->ResumeFrameWaits();
  invokes_->Run();
  RunStage(FrameStage::Tweens, t.deltaTime);
  RunStage(FrameStage::AnimationAndNavigation, t.deltaTime);
  if (presenting_) {
    RunHook<kLateList>();
    RunStage(FrameStage::Render, t.deltaTime);
  }
  routines_->ResumeEndOfFrameWaits();
  // Flush before compacting, since releasing components is what leaves holes in the hook lists.
  FlushDestroyed();
  CompactHookLists();
  RunStage(FrameStage::FrameEnd, t.deltaTime);
}

void World::SetApplicationFocus(bool hasFocus) {
  // Targets are gathered first because a hook may change the tree under the walk. Each is checked
  // again before its call, as an earlier one may have destroyed or disabled it.
  std::vector<Ref<Component>> targets;
  WalkNodes(
      [&](SceneNode& n) {
        for (auto& c : n.components_) {
          if (c->enabledHookDelivered_) targets.emplace_back(*c);
        }
      },
      false);
  for (auto& ref : targets) {
    if (Component* c = ref.Get(); c != nullptr && c->enabledHookDelivered_) c->OnApplicationFocus(hasFocus);
  }
}

}  // namespace engine
