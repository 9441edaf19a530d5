/*
 * Small components write their hooks to a shared log, and the tests compare that log with the
 * exact order expected when trees are attached, activated, updated and destroyed. The fixture owns
 * the log and publishes it through a global pointer, because components have no other link to the
 * test. Many tests clear the log after the set-up, so that the comparison covers just the step
 * under test. Several components change the world from inside a hook, to pin down what a running
 * walk does about it.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "tests/kit/WorldFixture.h"

namespace {

// Null when no fixture is publishing a log. Say() checks for that, so hooks that run after the
// fixture has let go of its log are simply not recorded.
std::vector<std::string>* gLog = nullptr;

class Probe : public engine::Component {
 public:
  std::string label = "probe";
  void Awake() override { Say("Awake"); }
  void OnEnable() override { Say("OnEnable"); }
  void OnDisable() override { Say("OnDisable"); }
  void Start() override { Say("Start"); }
  void Update() override {
    Say("Update");
    ++updates;
  }
  void OnDestroy() override { Say("OnDestroy"); }
  int updates = 0;

 private:
  // Entries have the form "node.hook", so the node names chosen in a test are what tells the
  // probes apart.
  void Say(const char* hook) {
    if (gLog != nullptr) gLog->push_back(GetNode().GetName() + "." + hook);
  }
};

class LifecycleTest : public testkit::WorldFixture {
 protected:
  LifecycleTest() { gLog = &log; }
  ~LifecycleTest() override { gLog = nullptr; }
  std::vector<std::string> log;
};

TEST_F(LifecycleTest, ALoadedTreeGetsAwakeInTreeOrderThenStartAtTheFirstFrame) {
  auto root = engine::SceneNode::CreateDetached("a");
  root->AddComponent<Probe>();
  auto child = engine::SceneNode::CreateDetached("b");
  child->AddComponent<Probe>();
  root->AddChild(std::move(child));
  auto sibling = engine::SceneNode::CreateDetached("c");
  sibling->AddComponent<Probe>();
  root->AddChild(std::move(sibling));
  EXPECT_TRUE(log.empty()) << "a detached tree is data: no hooks";

  World().Attach(std::move(root));
  // The walk is depth first, and each node gets both hooks before the next node gets its first: a,
  // then its children b and c.
  EXPECT_EQ(log,
            (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable"}));
  log.clear();
  StepFrame();
  // The starts form a pass of their own, so by the first Update each component in the tree has
  // started.
  EXPECT_EQ(log, (std::vector<std::string>{"a.Start", "b.Start", "c.Start", "a.Update", "b.Update", "c.Update"}));
}

TEST_F(LifecycleTest, AComponentAddedDuringAFrameStartsAtTheNextFrameBeforeItsFirstUpdate) {
  auto& node = CreateNode("n");
  StepFrame();
  Probe& p = node.AddComponent<Probe>();
  EXPECT_EQ(log, (std::vector<std::string>{"n.Awake", "n.OnEnable"}));
  EXPECT_FALSE(p.HasStarted());
  StepFrame();
  EXPECT_EQ(log.back(), "n.Update");
  // Entries 0 and 1 are Awake and OnEnable from the add. Start at index 2 with Update as the last
  // entry proves the order.
  EXPECT_EQ(log[2], "n.Start");
}

TEST_F(LifecycleTest, ComponentsOnAnInactiveNodeWaitForTheirFirstActivation) {
  auto& parent = CreateNode("p");
  parent.SetActive(false);
  auto& child = CreateNode("c", &parent);
  Probe& probe = child.AddComponent<Probe>();
  // The child is active itself but has an inactive parent, and that is enough to hold back even
  // Awake.
  StepFrames(3);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(child.IsActiveInHierarchy());

  parent.SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  StepFrame();
  // One frame after activation holds both Start and the first Update.
  EXPECT_EQ(probe.updates, 1);

  log.clear();
  parent.SetActive(false);
  parent.SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"})) << "Awake and Start run once only";
  StepFrame();
  EXPECT_EQ(probe.updates, 2);
}

TEST_F(LifecycleTest, ADisabledComponentIsAwakeButNotStartedOrUpdated) {
  auto& node = CreateNode("n");
  auto probe = std::make_unique<Probe>();
  probe->SetEnabled(false);
  // The component is disabled before it is attached, which AddComponent gives no chance to do.
  // Ownership moves to the node, and the hook mask is passed explicitly because the pointer's type
  // is not a template argument here.
  Probe& p = static_cast<Probe&>(node.AttachComponent(std::move(probe), engine::HookMaskOf<Probe>()));
  StepFrames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"n.Awake"}));
  p.SetEnabled(true);
  StepFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"n.Awake", "n.OnEnable", "n.Start", "n.Update"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndRunsDisableThenDestroy) {
  auto& node = CreateNode("n");
  Probe& p = node.AddComponent<Probe>();
  StepFrame();
  log.clear();
  World().Destroy(node);
  EXPECT_EQ(node.GetComponent<Probe>(), nullptr) << "a component marked for destruction is no longer found";
  // The object is still alive at this point, so the reference stays usable until the frame ends.
  EXPECT_TRUE(p.IsDestroyRequested());
  StepFrame();
  // A component marked between frames still gets the Update of the coming frame, and only then its
  // two closing hooks.
  EXPECT_EQ(log, (std::vector<std::string>{"n.Update", "n.OnDisable", "n.OnDestroy"}));
  EXPECT_EQ(World().GetRootCount(), 0u);
}

// Destroys other nodes at once from inside the update walk, where the walk's own list is in use.
class DestroysOthers : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneNode>> victims;
  void Update() override {
    for (auto& v : victims) {
      // A victim may already be gone by the time its turn comes, and the Ref then tests false.
      if (v) GetWorld()->DestroyImmediate(*v);
    }
    victims.clear();
  }
};

TEST_F(LifecycleTest, DestroyingDuringTheUpdateWalkSkipsTheDestroyedAndKeepsTheRest) {
  // Creation order matters: the killer updates before the victim, so the victim must be skipped in
  // that same walk.
  auto& killer = CreateNode("killer");
  auto& k = killer.AddComponent<DestroysOthers>();
  auto& victim = CreateNode("victim");
  victim.AddComponent<Probe>();
  auto& survivor = CreateNode("survivor");
  Probe& s = survivor.AddComponent<Probe>();
  StepFrame();  // starts everything
  // The list stays empty during the first frame, so all three components start and the survivor
  // has one update before the killing begins.
  k.victims.push_back(&victim);
  log.clear();
  StepFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"victim.OnDisable", "victim.OnDestroy", "survivor.Update"}));
  EXPECT_EQ(s.updates, 2);
}

class AddsDuringUpdate : public engine::Component {
 public:
  void Update() override {
    // The flag limits this to one Probe, since Update runs again in the following frame.
    if (!added) GetNode().AddComponent<Probe>();
    added = true;
  }
  bool added = false;
};

TEST_F(LifecycleTest, AComponentAddedDuringTheUpdateWalkIsNotUpdatedInThatWalk) {
  auto& node = CreateNode("n");
  node.AddComponent<AddsDuringUpdate>();
  StepFrame();
  // Awake and OnEnable run right inside the call made from Update, but Start and Update wait for
  // the next frame.
  EXPECT_EQ(log, (std::vector<std::string>{"n.Awake", "n.OnEnable"}));
  StepFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"n.Awake", "n.OnEnable", "n.Start", "n.Update"}));
}

TEST_F(LifecycleTest, DestroyAllChildrenDetachesAtOnceAndRemovesAtTheEndOfTheFrame) {
  auto& parent = CreateNode("p");
  // A Ref turns false once its object is destroyed, so it can still be asked after the frame, when
  // a plain pointer would dangle.
  engine::Ref<engine::SceneNode> a = &CreateNode("a", &parent);
  engine::Ref<engine::SceneNode> b = &CreateNode("b", &parent);
  World().DestroyAllChildren(parent);
  EXPECT_EQ(parent.GetChildCount(), 0u);
  // The nodes have left the parent but still exist until the end of the frame.
  EXPECT_TRUE(a && b);
  StepFrame();
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_EQ(World().GetRootCount(), 1u);
}

TEST_F(LifecycleTest, EndingTheWorldDestroysEveryComponentAndRunsStaticResets) {
  static int resets = 0;
  // The reset is registered once per process, so repeating the test does not add a second
  // increment. For the same reason the count is compared with its value beforehand, not with zero.
  static bool registered = false;
  if (!registered) {
    engine::StaticReset::Register([] { ++resets; });
    registered = true;
  }
  const int before = resets;
  CreateNode("a").AddComponent<Probe>();
  CreateNode("b").AddComponent<Probe>();
  const std::size_t liveBefore = engine::ObjectTable::LiveCount();
  RestartWorld();
  EXPECT_EQ(std::count(log.begin(), log.end(), "a.OnDestroy"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "b.OnDestroy"), 1);
  EXPECT_EQ(resets, before + 1);
  EXPECT_LT(engine::ObjectTable::LiveCount(), liveBefore);
}

// What an OnDestroy hook does at the world's end: look back at an earlier tree, destroy a later one, make a new one.
struct EndHook : engine::Component {
  std::function<void()> run;
  void OnDestroy() override {
    // Calling an empty std::function throws, so a hook with nothing assigned has to be skipped.
    if (run) run();
  }
};

TEST_F(LifecycleTest, EndingTheWorldDestroysTreeByTreeInSceneOrderAndFollowsWhatTheHooksDo) {
  auto& a = CreateNode("a");
  a.AddComponent<Probe>();
  CreateNode("a1", &a).AddComponent<Probe>();
  auto& b = CreateNode("b");
  b.AddComponent<Probe>();
  engine::Ref<Probe> earlier = a.GetComponent<Probe>();
  engine::Ref<engine::SceneNode> later = &CreateNode("c");
  later->AddComponent<Probe>();
  CreateNode("d").AddComponent<Probe>();
  bool earlierGone = false;
  // The lambda refers to locals of this test, which is sound because RestartWorld() below runs it
  // before the test returns. The hook was added after b's Probe, so b's own entries come first.
  b.AddComponent<EndHook>().run = [&] {
    earlierGone = !earlier;
    // Made at the world's end: it is destroyed too, after the trees that were there.
    engine::World::Current()->CreateNode("late").AddComponent<Probe>();
    // Destroys c ahead of its turn, so its entries directly follow those of "late", and the walk
    // must then go on with d.
    if (later) engine::World::Current()->DestroyImmediate(*later);
  };
  StepFrame();
  log.clear();

  RestartWorld();

  EXPECT_TRUE(earlierGone) << "a tree is gone before the hooks of the next one run";
  // The log is split where the hook of b makes the new node: what comes before shows the scene
  // order, and what comes after shows the effect of the hook.
  const std::vector<std::string> ended(log.begin(), std::find(log.begin(), log.end(), "late.Awake"));
  EXPECT_EQ(ended, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy", "a1.OnDisable", "a1.OnDestroy",
                                             "b.OnDisable", "b.OnDestroy"}));
  const std::vector<std::string> rest(std::find(log.begin(), log.end(), "late.Awake"), log.end());
  EXPECT_EQ(rest, (std::vector<std::string>{"late.Awake", "late.OnEnable", "c.OnDisable", "c.OnDestroy",
                                            "d.OnDisable", "d.OnDestroy", "late.OnDisable", "late.OnDestroy"}));
}

TEST_F(LifecycleTest, ApplicationFocusReachesActiveEnabledComponentsOnly) {
  struct Focus : engine::Component {
    int lost = 0;
    void OnApplicationFocus(bool has) override { lost += has ? 0 : 1; }
  };
  auto& on = CreateNode("on").AddComponent<Focus>();
  auto& offNode = CreateNode("off");
  auto& off = offNode.AddComponent<Focus>();
  offNode.SetActive(false);
  World().SetApplicationFocus(false);
  EXPECT_EQ(on.lost, 1);
  EXPECT_EQ(off.lost, 0);
}

}  // namespace

namespace {

// Looks up a path from inside Awake and keeps the result, which shows how much of the world exists
// at that moment.
class FindsSibling : public engine::Component {
 public:
  std::string sought;
  bool found = false;
  void Awake() override { found = GetWorld()->FindByPath(sought) != nullptr; }
};

TEST_F(LifecycleTest, TreesAttachedTogetherAreAllInTheWorldBeforeAnyAwake) {
  std::vector<std::unique_ptr<engine::SceneNode>> trees;
  trees.push_back(engine::SceneNode::CreateDetached("first"));
  auto& seeker = trees.back()->AddComponent<FindsSibling>();
  // The path is set before attaching, because Awake reads it during AttachAll.
  seeker.sought = "second/child";
  trees.push_back(engine::SceneNode::CreateDetached("second"));
  trees.back()->AddChild(engine::SceneNode::CreateDetached("child")).AddComponent<Probe>();
  World().AttachAll(std::move(trees));
  // "first" wakes before "second", yet it finds a node of the later tree, so the trees are linked
  // in before the hooks begin.
  EXPECT_TRUE(seeker.found);
  EXPECT_EQ(log, (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
}

}  // namespace

namespace {

// Reads the state of its first child from its own hooks, so the node needs a child by the time it
// is enabled or disabled.
class SeesChildren : public engine::Component {
 public:
  bool childActiveAtEnable = false;
  bool childInactiveAtDisable = false;
  void OnEnable() override { childActiveAtEnable = GetNode().GetChild(0).IsActiveInHierarchy(); }
  void OnDisable() override { childInactiveAtDisable = !GetNode().GetChild(0).IsActiveInHierarchy(); }
};

TEST_F(LifecycleTest, ActivatingASubtreeUpdatesEveryNodeBeforeAnyHookRuns) {
  auto& parent = CreateNode("parent");
  parent.SetActive(false);
  // Added while the parent is inactive, so OnEnable waits and the child can be created first. On
  // an active node the hook would run at once and ask for a child that is not there.
  auto& watcher = parent.AddComponent<SeesChildren>();
  CreateNode("child", &parent).AddComponent<Probe>();
  parent.SetActive(true);
  // The parent's hook runs before those of the child, but the child already counts as active.
  EXPECT_TRUE(watcher.childActiveAtEnable);
  EXPECT_EQ(log, (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
  log.clear();
  parent.SetActive(false);
  EXPECT_TRUE(watcher.childInactiveAtDisable);
  EXPECT_EQ(log, (std::vector<std::string>{"child.OnDisable"}));
}

}  // namespace
