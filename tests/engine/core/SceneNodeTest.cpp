/*
 * Nodes are placed under moved, turned and scaled parents, and their world poses are compared with
 * values worked out by hand. Further tests cover reparenting, sibling order, and lookups by path,
 * name and component type. Two rules run through the lookups: a node under an inactive parent
 * counts as inactive too, and some searches leave inactive nodes out unless asked to include them.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/World.h"
#include "tests/kit/WorldFixture.h"

namespace {

using engine::Vec3;

// Compares component by component with an absolute tolerance of 0.0001, since poses pass through
// matrices and quaternions and do not come back bit for bit.
void ExpectNear(const Vec3& a, const Vec3& b) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-4f)))
      << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
}

using SceneNodeTest = testkit::WorldFixture;

TEST_F(SceneNodeTest, WorldPoseComposesParentTranslationRotationAndScale) {
  auto& parent = CreateNode("parent");
  parent.SetLocalPosition({10, 0, 0});
  parent.SetLocalEulerAngles({0, 90, 0});
  parent.SetLocalScale({2, 2, 2});
  auto& child = CreateNode("child", &parent);
  child.SetLocalPosition({0, 0, 1});
  // +z rotated 90° about y is +x; scaled by 2.
  ExpectNear(child.GetPosition(), {12, 0, 0});
  ExpectNear(child.Forward(), {1, 0, 0});
  ExpectNear(child.GetLossyScale(), {2, 2, 2});

  parent.SetLocalPosition({0, 5, 0});  // a parent move reaches the cached child matrix
  // The child's offset is still (2, 0, 0) after rotation and scale, so with the parent at (0, 5,
  // 0) it lands on (2, 5, 0).
  ExpectNear(child.GetPosition(), {2, 5, 0});
  ExpectNear(child.InverseTransformPoint(child.GetPosition()), {0, 0, 0});
}

TEST_F(SceneNodeTest, SettingTheWorldPositionUnderARotatedParentKeepsIt) {
  auto& parent = CreateNode("parent");
  parent.SetPosition({1, 2, 3});
  parent.SetEulerAngles({0, 45, 0});
  auto& child = CreateNode("child", &parent);
  child.SetPosition({-4, 0, 7});
  ExpectNear(child.GetPosition(), {-4, 0, 7});
  child.SetEulerAngles({0, 10, 0});
  ExpectNear(child.GetEulerAngles(), {0, 10, 0});
  // The parent is turned by 45°, so a world angle of 10° needs a local one of 10 - 45 = -35,
  // reported as 325.
  ExpectNear(child.GetLocalEulerAngles(), {0, 325, 0});
}

// Parents that rotate, scale unevenly and nest: their world matrix is affine but not a plain rotation.
TEST_F(SceneNodeTest, WorldPointsUnderANestedUnevenlyScaledParentRoundTrip) {
  auto& top = CreateNode("top");
  top.SetLocalPosition({3, -1, 2});
  top.SetLocalEulerAngles({0, 30, 0});
  top.SetLocalScale({2, 1, 0.5f});
  auto& middle = CreateNode("middle", &top);
  middle.SetLocalPosition({1, 2, -4});
  middle.SetLocalEulerAngles({20, 0, 45});
  middle.SetLocalScale({1, 3, 1});
  auto& leaf = CreateNode("leaf", &middle);
  const Vec3 world(-4, 5, 7);
  leaf.SetPosition(world);
  ExpectNear(leaf.GetPosition(), world);
  // Setting the world position has to solve for the local one, and the parent's inverse transform
  // must arrive at the same point.
  ExpectNear(middle.InverseTransformPoint(world), leaf.GetLocalPosition());
  const engine::Mat4 roundTrip = middle.GetWorldToLocal() * middle.GetLocalToWorld();
  // glm matrices are indexed by column: the first three must be the unit axes, and the fourth, the
  // translation, must be zero.
  for (int c = 0; c < 4; ++c) ExpectNear(Vec3(roundTrip[c]), c < 3 ? Vec3(engine::Mat4(1.0f)[c]) : Vec3(0.0f));
}

TEST_F(SceneNodeTest, ReparentingKeepsTheWorldPoseOrTheLocalValuesOnRequest) {
  auto& a = CreateNode("a");
  a.SetPosition({5, 0, 0});
  auto& b = CreateNode("b");
  b.SetPosition({0, 0, 3});
  auto& item = CreateNode("item", &a);
  item.SetLocalPosition({1, 0, 0});

  // Keeping the world pose leaves the item at (5 + 1, 0, 0). Under b at (0, 0, 3) its local
  // position becomes (6, 0, -3).
  item.SetParent(&b, true);
  ExpectNear(item.GetPosition(), {6, 0, 0});
  // This time the local values are kept, so (6, 0, -3) stays as it is and the world position moves
  // with the new parent.
  item.SetParent(&a, false);
  ExpectNear(item.GetLocalPosition(), {6, 0, -3});
  EXPECT_EQ(item.GetParent(), &a);
  item.SetParent(nullptr);
  EXPECT_EQ(item.GetParent(), nullptr);
  // With no parent the item is a root itself, next to a and b.
  EXPECT_EQ(World().GetRootCount(), 3u);
  // A node that is its own parent would form a cycle, so the call is refused with an assertion.
  EXPECT_THROW(a.SetParent(&a), engine::AssertionFailure);
}

TEST_F(SceneNodeTest, TransformVersionBumpsForTheNodeAndItsDescendantsOnly) {
  auto& parent = CreateNode("parent");
  auto& child = CreateNode("child", &parent);
  auto& other = CreateNode("other");
  const auto childBefore = child.GetTransformVersion(), otherBefore = other.GetTransformVersion();
  (void)child.GetPosition();
  parent.SetLocalPosition({1, 0, 0});
  // The child's own local values did not change; its version rises because its world pose depends
  // on the parent. The test asks for a rise, not for a certain step.
  EXPECT_GT(child.GetTransformVersion(), childBefore);
  EXPECT_EQ(other.GetTransformVersion(), otherBefore);
}

TEST_F(SceneNodeTest, SiblingOrderCanBeChanged) {
  auto& p = CreateNode("p");
  CreateNode("a", &p);
  CreateNode("b", &p);
  auto& c = CreateNode("c", &p);
  c.SetAsFirstSibling();
  EXPECT_EQ(p.GetChild(0).GetName(), "c");
  EXPECT_EQ(p.GetChild(1).GetName(), "a");
  c.SetAsLastSibling();
  EXPECT_EQ(c.GetSiblingIndex(), 2u);
  // The order here is a, b, c. Moving a to index 1 gives b, a, c.
  p.GetChild(0).SetSiblingIndex(1);
  EXPECT_EQ(p.GetChild(0).GetName(), "b");
  EXPECT_EQ(p.GetChild(1).GetName(), "a");
}

// The expected text is "name@tag", because two nodes in the tree are called "Tree" and the name
// alone would not show which one was found.
struct FindCase {
  const char* path;
  const char* expected;  // nullptr: not found
};

class FindByPathTest : public testkit::WorldFixture, public ::testing::WithParamInterface<FindCase> {};

TEST_P(FindByPathTest, SeesActiveNodesOnly) {
  // Map/Island/Tree, Map/Island/Hidden (inactive)/Rock, Map/Shop, Other/Tree
  auto& map = CreateNode("Map");
  auto& island = CreateNode("Island", &map);
  CreateNode("Tree", &island);
  auto& hidden = CreateNode("Hidden", &island);
  CreateNode("Rock", &hidden);
  // Rock is not switched off itself, but it must disappear from the search together with its
  // parent.
  hidden.SetActive(false);
  CreateNode("Shop", &map);
  auto& other = CreateNode("Other");
  CreateNode("Tree", &other).SetTag("Second");

  const FindCase& c = GetParam();
  engine::SceneNode* found = World().FindByPath(c.path);
  if (c.expected == nullptr) {
    EXPECT_EQ(found, nullptr);
  } else {
    // Stops here when nothing was found, since the next line dereferences the pointer.
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetName() + "@" + found->GetTag(), std::string(c.expected));
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, FindByPathTest,
                         ::testing::Values(FindCase{"Map/Island/Tree", "Tree@Untagged"},
                                           FindCase{"/Map/Shop", "Shop@Untagged"},
                                           FindCase{"Other/Tree", "Tree@Second"},
                                           FindCase{"Tree", "Tree@Untagged"},  // a bare name: first in tree order
                                           FindCase{"Island/Tree", nullptr},   // paths start at a root
                                           FindCase{"Map/Island/Hidden", nullptr},
                                           FindCase{"Map/Island/Hidden/Rock", nullptr}, FindCase{"Rock", nullptr},
                                           FindCase{"Map/Nope", nullptr}));

TEST_F(SceneNodeTest, ChildLookupsByPathAndNameIncludeInactiveNodes) {
  auto& root = CreateNode("root");
  auto& a = CreateNode("a", &root);
  auto& b = CreateNode("b", &a);
  a.SetActive(false);
  EXPECT_EQ(root.FindChild("a/b"), &b);
  EXPECT_EQ(root.FindDescendant("b"), &b);
  // FindChild follows a path from the direct children, so a grandchild needs "a/b", while
  // FindDescendant searches by name at greater depth.
  EXPECT_EQ(root.FindChild("b"), nullptr);
  EXPECT_EQ(World().FindByName("b", true), &b);
  // b is inactive through its parent, and without the flag the search leaves it out.
  EXPECT_EQ(World().FindByName("b"), nullptr);
}

TEST_F(SceneNodeTest, ComponentLookupsRespectActivityUnlessAskedToIncludeInactive) {
  struct Marker : engine::Component {};
  auto& root = CreateNode("root");
  auto& mid = CreateNode("mid", &root);
  auto& leaf = CreateNode("leaf", &mid);
  Marker& onLeaf = leaf.AddComponent<Marker>();
  Marker& onRoot = root.AddComponent<Marker>();
  // The search starts at the node itself, so leaf finds its own marker, while mid has none and
  // goes on up to the root.
  EXPECT_EQ(leaf.GetComponentInParent<Marker>(), &onLeaf);
  EXPECT_EQ(mid.GetComponentInParent<Marker>(), &onRoot);
  mid.SetActive(false);
  std::vector<Marker*> found;
  root.GetComponentsInChildren(found);
  // Switching off mid also hides the marker on leaf below it, and the root's own component counts
  // as part of the search.
  EXPECT_EQ(found, (std::vector<Marker*>{&onRoot}));
  found.clear();
  root.GetComponentsInChildren(found, true);
  EXPECT_EQ(found, (std::vector<Marker*>{&onRoot, &onLeaf}));
}

}  // namespace
