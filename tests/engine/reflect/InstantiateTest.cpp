/*
 * Checks that Instantiate copies a node tree, from a template or from a live node, with its
 * components and their registered fields. The fixture builds a template whose references point at
 * the tree's root, at its child and at a node outside; the tests then follow them in the copies,
 * where inner ones must lead into the copy and outer ones stay as they were. Further tests cover
 * placement, the timing of Awake and Start, typed template references and the failure on
 * unregistered classes.
 */
#include "engine/reflect/Instantiate.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/engine/reflect/ReflectTestTypes.h"
#include "tests/kit/WorldFixture.h"

namespace reflecttest {
namespace {

using engine::Quat;
using engine::SceneNode;
using engine::Template;
using engine::Vec3;

::testing::AssertionResult Near(const Vec3& a, const Vec3& b) {
  // Compares by distance with a small tolerance, since positions and angles pass through float
  // transforms; a failure prints both vectors.
  if (glm::length(a - b) < 1e-4f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", "
                                       << b.y << ", " << b.z << ")";
}

// Crate (Mover, Linker) with a child Lid (Mover); the Linker points into the crate and at `outside`.
class InstantiateTest : public testkit::WorldFixture {
 protected:
  // `outside` is a member initializer, so it already exists when this body takes its address.
  InstantiateTest() {
    engine::TypeRegistry::Global().Use(&RegisterReflectTestTypes);
    // Built detached, so that the tree can be handed to the template at the end. The references
    // into it are set while `root` still holds it.
    auto root = SceneNode::CreateDetached("Crate");
    root->SetTag("Box");
    root->SetLayer(3);
    root->SetLocalPosition(Vec3(1, 2, 3));
    root->SetLocalScale(Vec3(2));
    SceneNode& lid = root->AddChild(SceneNode::CreateDetached("Lid"));
    Mover& lidMover = lid.AddComponent<Mover>();
    lidMover.label = "lid";
    Mover& rootMover = root->AddComponent<Mover>();
    // Enabled is the default for the other components here, so the root's Mover is switched off to
    // show that the flag is copied.
    rootMover.SetEnabled(false);
    Linker& linker = root->AddComponent<Linker>();
    linker.target = &lid;
    linker.mover = &lidMover;
    // One reference of each sort: the tree's own root, a node below it, and a node that is not
    // part of it.
    linker.chain = {root.get(), &lid, &outside};
    linker.point = Waypoint{"p", &lid, 1.0f};
    TimedWaypoint out;
    out.node = &outside;
    TimedWaypoint self;
    self.node = root.get();
    self.time = 4.0f;
    linker.points = {out, self};
    crate = std::make_unique<Template>(std::move(root));
  }

  // Lives in the world and not in the crate, so references to it must come through a copy
  // unchanged.
  SceneNode& outside = CreateNode("Outside");
  std::unique_ptr<Template> crate;
};

TEST_F(InstantiateTest, TwoCopiesOfATemplateAreIndependentAndPointIntoThemselves) {
  SceneNode& a = engine::Instantiate(*crate);
  SceneNode& b = engine::Instantiate(*crate);
  ASSERT_NE(&a, &b);
  // Both copies go through the same checks, so the second would fail if its references led into
  // the first copy or into the template.
  for (SceneNode* copy : {&a, &b}) {
    SceneNode* lid = copy->FindChild("Lid");
    ASSERT_NE(lid, nullptr);
    auto* linker = copy->GetComponent<Linker>();
    ASSERT_NE(linker, nullptr);
    EXPECT_EQ(linker->target.Get(), lid);
    EXPECT_EQ(linker->mover.Get(), lid->GetComponent<Mover>());
    ASSERT_EQ(linker->chain.size(), 3u);
    EXPECT_EQ(linker->chain[0].Get(), copy);
    EXPECT_EQ(linker->chain[1].Get(), lid);
    EXPECT_EQ(linker->chain[2].Get(), &outside) << "references outside the copied tree are kept";
    EXPECT_EQ(linker->point.node.Get(), lid) << "inside records";
    EXPECT_EQ(linker->point.name, "p");
    EXPECT_EQ(linker->points[0].node.Get(), &outside);
    EXPECT_EQ(linker->points[1].node.Get(), copy) << "inside lists of records";
    EXPECT_EQ(linker->points[1].time, 4.0f);
  }
  // Strings must not be shared either: a change in one copy shows neither in the other nor in the
  // template.
  a.FindChild("Lid")->GetComponent<Mover>()->label = "changed";
  EXPECT_EQ(b.FindChild("Lid")->GetComponent<Mover>()->label, "lid");
  EXPECT_EQ(crate->GetRoot().FindChild("Lid")->GetComponent<Mover>()->label, "lid");
}

TEST_F(InstantiateTest, NodePropertiesAndEnabledFlagsAreCopied) {
  SceneNode& parent = CreateNode("Parent");
  parent.SetLocalPosition(Vec3(10, 0, 0));
  SceneNode& copy = engine::Instantiate(*crate, &parent);
  EXPECT_EQ(copy.GetName(), "Crate");
  EXPECT_EQ(copy.GetTag(), "Box");
  EXPECT_EQ(copy.GetLayer(), 3);
  EXPECT_EQ(copy.GetParent(), &parent);
  EXPECT_TRUE(Near(copy.GetLocalPosition(), Vec3(1, 2, 3)));
  // The template's local position is kept under the parent: (10, 0, 0) + (1, 2, 3) = (11, 2, 3).
  EXPECT_TRUE(Near(copy.GetPosition(), Vec3(11, 2, 3)));
  EXPECT_TRUE(Near(copy.GetLocalScale(), Vec3(2)));
  EXPECT_FALSE(copy.GetComponent<Mover>()->IsEnabled());
}

TEST_F(InstantiateTest, AwakeOfTheCopiesRunsBeforeInstantiateReturnsAndStartAtTheNextFrame) {
  SceneNode& copy = engine::Instantiate(*crate);
  auto* linker = copy.GetComponent<Linker>();
  // `awakes` is not a registered field, so the copy counts from 0, and 1 means that its own Awake
  // has already run.
  EXPECT_EQ(linker->awakes, 1);
  EXPECT_TRUE(linker->targetSetAtAwake) << "fields are copied before Awake";
  EXPECT_EQ(linker->starts, 0);
  StepFrame();
  EXPECT_EQ(linker->starts, 1);
  EXPECT_EQ(crate->GetRoot().GetComponent<Linker>()->awakes, 0) << "Awake never runs on a template";
  EXPECT_EQ(crate->GetRoot().GetComponent<Linker>()->starts, 0);
}

TEST_F(InstantiateTest, ACopyOfAnInactiveTemplateWakesWhenActivated) {
  // The copy takes over the inactive state, which puts Awake off until SetActive(true) below.
  crate->GetRoot().SetActive(false);
  SceneNode& copy = engine::Instantiate(*crate);
  auto* linker = copy.GetComponent<Linker>();
  EXPECT_FALSE(copy.IsActiveSelf());
  EXPECT_EQ(linker->awakes, 0);
  copy.SetActive(true);
  EXPECT_EQ(linker->awakes, 1);
}

TEST_F(InstantiateTest, ALiveSubtreeIsCopiedWithItsInternalReferencesRemapped) {
  SceneNode& base = CreateNode("Base");
  base.SetLocalPosition(Vec3(0, 5, 0));
  SceneNode& tower = CreateNode("Tower", &base);
  tower.SetLocalPosition(Vec3(1, 0, 0));
  SceneNode& top = CreateNode("Top", &tower);
  Linker& linker = tower.AddComponent<Linker>();
  linker.target = &top;
  // Base is the parent of the copied node, so it lies outside the subtree and the reference must
  // not be remapped.
  linker.chain = {&base};

  SceneNode& loose = engine::Instantiate(tower);
  EXPECT_EQ(loose.GetParent(), nullptr);
  // Tower's world position is (0, 5, 0) + (1, 0, 0) = (1, 5, 0). With no parent, that becomes the
  // copy's own position.
  EXPECT_TRUE(Near(loose.GetPosition(), Vec3(1, 5, 0))) << "without a parent the copy keeps the world pose";
  auto* copied = loose.GetComponent<Linker>();
  EXPECT_EQ(copied->target.Get(), loose.FindChild("Top"));
  EXPECT_EQ(copied->chain[0].Get(), &base);
  EXPECT_EQ(linker.target.Get(), &top) << "the original is untouched";

  SceneNode& other = CreateNode("Other");
  SceneNode& placed = engine::Instantiate(tower, &other);
  EXPECT_TRUE(Near(placed.GetLocalPosition(), Vec3(1, 0, 0))) << "under a parent the copy keeps the local placement";
}

TEST_F(InstantiateTest, ThePositionFormPlacesTheCopyInTheWorld) {
  SceneNode& parent = CreateNode("Parent");
  parent.SetLocalPosition(Vec3(0, 0, 10));
  // The parent is moved and turned so that world and local values differ: read as local, the 45
  // degrees below would come out as 135 in the world.
  parent.SetLocalEulerAngles(Vec3(0, 90, 0));
  const Quat rotation = engine::QuatFromEulerDegrees(Vec3(0, 45, 0));
  SceneNode& copy = engine::Instantiate(*crate, Vec3(3, 0, 0), rotation, &parent);
  EXPECT_EQ(copy.GetParent(), &parent);
  EXPECT_TRUE(Near(copy.GetPosition(), Vec3(3, 0, 0)));
  EXPECT_TRUE(Near(copy.GetEulerAngles(), Vec3(0, 45, 0)));
}

TEST_F(InstantiateTest, ATypedTemplateReferenceGivesTheComponentOnTheCopysRoot) {
  engine::TemplateRef<Mover> prefab(crate.get());
  Mover* mover = engine::Instantiate(prefab);
  ASSERT_NE(mover, nullptr);
  // The result must belong to a new node, not to the template's root, which carries a Mover too.
  EXPECT_NE(&mover->GetNode(), &crate->GetRoot());
  EXPECT_EQ(mover, mover->GetNode().GetComponent<Mover>());
  EXPECT_EQ(mover->GetNode().GetParent(), nullptr);

  engine::TemplateRef<Mover> empty;
  // An empty reference is not an assertion failure: it gives null and leaves a log entry.
  EXPECT_EQ(engine::Instantiate(empty), nullptr);
  EXPECT_TRUE(Log().Has("empty template reference"));
}

TEST_F(InstantiateTest, CopyingAComponentCopiesItsNodeAndReturnsTheCopysCounterpart) {
  SceneNode& node = CreateNode("Pair");
  node.AddComponent<Mover>();
  Linker& linker = node.AddComponent<Linker>();
  linker.target = &node;
  Linker& copy = engine::Instantiate(linker);
  EXPECT_NE(&copy, &linker);
  // The source refers to its own node, so the copied reference must lead to the new node and not
  // back to "Pair".
  EXPECT_EQ(copy.target.Get(), &copy.GetNode());
}

TEST_F(InstantiateTest, AComponentOfAnUnregisteredClassCannotBeCopied) {
  crate->GetRoot().AddComponent<Stranger>();
  // Counted before the attempt, to show that a failed copy leaves no half-built root in the world.
  // The Stranger goes into this test's own crate only, as the fixture builds a new one each time.
  const std::size_t roots = World().GetRootCount();
  EXPECT_THROW(engine::Instantiate(*crate), engine::AssertionFailure);
  EXPECT_EQ(World().GetRootCount(), roots);
}

}  // namespace
}  // namespace reflecttest
