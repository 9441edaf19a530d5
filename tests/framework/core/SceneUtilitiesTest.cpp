/*
 * Exercises the scene, vector, list, navigation and animator helpers against a real world of
 * nodes, checking results worked out by hand. Tests that need nodes build them through the
 * fixture's CreateNode, call one static helper and compare what it returns or what it did to the
 * nodes. Time moves forward just where a test calls StepFrame, so destruction at the end of a
 * frame and path finding can be observed both before and after they happen. Some expectations pin
 * exact behaviour that callers can depend on, such as the winner of a tie or the value returned
 * for a path not yet found.
 */
#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavigationAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/render/MeshRenderer.h"
#include "framework/core/AnimatorExtensions.h"
#include "framework/core/ComponentExtensions.h"
#include "framework/core/GameObjectExtensions.h"
#include "framework/core/ListExtensions.h"
#include "framework/core/NavMeshExtensions.h"
#include "framework/core/PickableObject.h"
#include "framework/core/ProductContainerRig.h"
#include "framework/core/TransformExtensions.h"
#include "framework/core/VectorExtensions.h"
#include "tests/framework/core/ProductTestScene.h"

namespace {

using engine::Bounds;
using engine::Ref;
using engine::SceneNode;
using engine::Vec3;
using isles::TransformExtensions;

// Compares the two extreme corners rather than centre and size, so a failure names the side and
// the axis that is off. The tolerance absorbs rounding from the rotations and scales in the tests
// below.
void ExpectBox(const Bounds& box, const Vec3& min, const Vec3& max) {
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(box.Min()[axis], min[axis], 1e-4f) << "min, axis " << axis;
    EXPECT_NEAR(box.Max()[axis], max[axis], 1e-4f) << "max, axis " << axis;
  }
}

class SceneUtilitiesTest : public coretest::ProductTest {
 protected:
  // A root node, so its position is in world space, as the closest-object searches expect of their
  // query point.
  SceneNode& Slot(const char* name, const Vec3& at) {
    SceneNode& node = CreateNode(name);
    node.SetPosition(at);
    return node;
  }
  // The position is local to the parent. No mesh is assigned, and the expected boxes below count
  // such a renderer as a unit cube, reaching 0.5 from its centre along each axis.
  engine::MeshRenderer& Cube(SceneNode& parent, const Vec3& at) {
    SceneNode& node = CreateNode("Cube", &parent);
    node.SetLocalPosition(at);
    return node.AddComponent<engine::MeshRenderer>();
  }
};

// The raw pointer list and the Ref list are separate instantiations, and both must answer an empty
// list with an empty result instead of reading a first element.
TEST_F(SceneUtilitiesTest, TheClosestOfAnEmptyListIsNone) {
  EXPECT_EQ(TransformExtensions::GetClosestObject(std::vector<SceneNode*>{}, Vec3(0)), nullptr);
  EXPECT_FALSE(TransformExtensions::GetClosestObject(std::vector<Ref<SceneNode>>{}, Vec3(0)));
}

// From (0, 0, 0.5), High is 1.9 away, Left and Right are about 2.06 and Far is 4.5, so High wins
// although it stands last in the list.
TEST_F(SceneUtilitiesTest, TheClosestIsTheNearestIn3DAndTheEarlierOneOnATie) {
  SceneNode& far = Slot("Far", {0, 0, 5});
  SceneNode& left = Slot("Left", {-2, 0, 0});
  SceneNode& right = Slot("Right", {2, 0, 0});
  SceneNode& high = Slot("High", {0, 1.9f, 0.5f});  // nearer on the ground, farther in 3D
  std::vector<SceneNode*> slots{&far, &left, &right, &high};
  EXPECT_EQ(TransformExtensions::GetClosestObject(slots, Vec3(0, 0, 0.5f)), &high);
  // Left and Right are both exactly 2 from the origin. Swapping them in the next list shows that
  // list order decides, not the order of creation: a later object has to be strictly nearer to
  // replace the current best.
  std::vector<SceneNode*> tie{&far, &left, &right};
  EXPECT_EQ(TransformExtensions::GetClosestObject(tie, Vec3(0, 0, 0)), &left);
  std::vector<SceneNode*> reversed{&right, &left};
  EXPECT_EQ(TransformExtensions::GetClosestObject(reversed, Vec3(0, 0, 0)), &right);
}

TEST_F(SceneUtilitiesTest, TheClosestSkipsObjectsThatAreGone) {
  SceneNode& near = Slot("Near", {1, 0, 0});
  SceneNode& far = Slot("Far", {5, 0, 0});
  auto& nearPart = near.AddComponent<isles::PickableObject>();
  auto& farPart = far.AddComponent<isles::PickableObject>();
  std::vector<Ref<isles::PickableObject>> parts{&nearPart, &farPart};
  // Near would win at distance 1 against 5. Destruction completes during StepFrame, after which
  // the Ref in the list is empty, and the search has to pass over that entry rather than
  // dereference it.
  World().Destroy(near);
  StepFrame();
  EXPECT_EQ(TransformExtensions::GetClosestObject(parts, Vec3(0)), &farPart);
}

// The cube itself spans y from 1.5 to 2.5, yet the expected box starts at y = 0, because the
// node's own origin is always part of the measured box.
TEST_F(SceneUtilitiesTest, TheLocalBoundsOfAnOffsetCubeReachDownToTheOrigin) {
  SceneNode& t = CreateNode("Item");
  Cube(t, {0, 2, 0});
  ExpectBox(TransformExtensions::GetLocalBoundsForObject(t), {-0.5f, 0, -0.5f}, {0.5f, 2.5f, 0.5f});
}

TEST_F(SceneUtilitiesTest, TheLocalBoundsAreInTheNodesOwnSpaceWhateverItsWorldPose) {
  SceneNode& t = CreateNode("Item");
  t.SetPosition({10, -3, 7});
  t.SetEulerAngles({0, 30, 0});
  t.SetLocalScale(Vec3(2));
  SceneNode& model = CreateNode("Model", &t);
  model.SetLocalScale({1, 0.5f, 3});
  Cube(model, {0, 1, 0});  // in model space: y from 0.5 to 1.5, i.e. 0.25 to 0.75 in t's space
  ExpectBox(TransformExtensions::GetLocalBoundsForObject(t), {-0.5f, 0, -1.5f}, {0.5f, 0.75f, 1.5f});
}

TEST_F(SceneUtilitiesTest, ARotatedMeshIsMeasuredByTwoOppositeCornersOnly) {
  SceneNode& t = CreateNode("Item");
  SceneNode& turned = CreateNode("Turned", &t);
  turned.SetLocalEulerAngles({0, 90, 0});
  turned.AddComponent<engine::MeshRenderer>().mesh = engine::PrimitiveMesh::Box;
  turned.SetLocalScale({3, 1, 1});
  // Corners (-1.5, -0.5, -0.5) and (1.5, 0.5, 0.5) turned a quarter about y: a quarter turn keeps a box a box.
  ExpectBox(TransformExtensions::GetLocalBoundsForObject(t), {-0.5f, -0.5f, -1.5f}, {0.5f, 0.5f, 1.5f});

  // A quarter turn gives the same box whether two or eight corners are measured, so this second
  // case uses 45 degrees. The corner (-0.5, -0.5, -0.5) goes to x = -0.7071 and z = 0, its
  // opposite to x = 0.7071 and z = 0, which leaves a box without depth in z.
  SceneNode& u = CreateNode("Tilted");
  SceneNode& tilted = CreateNode("Cube", &u);
  tilted.SetLocalEulerAngles({0, 45, 0});
  tilted.AddComponent<engine::MeshRenderer>();
  // A unit cube turned 45 degrees really spans +/-0.707 in x and z; its two corners land on the x axis.
  ExpectBox(TransformExtensions::GetLocalBoundsForObject(u), {-0.7071f, -0.5f, 0}, {0.7071f, 0.5f, 0});
}

TEST_F(SceneUtilitiesTest, AProductsBoundsComeFromItsDefinitionOrItsModelAndAreCachedOnFirstRead) {
  isles::ProductItem& log = MakeItem("Log");
  ExpectBox(log.bounds(), {-0.4f, 0, -0.125f}, {0.4f, 0.25f, 0.125f});
  // The first read above has already stored the extent, so enlarging the model five times must not
  // show in the next one. Without that earlier read the new scale would be measured.
  log.GetNode().GetChild(0).SetLocalScale(Vec3(5));
  EXPECT_NEAR(log.bounds().Max().y, 0.25f, 1e-4f);

  isles::ProductDefinition& custom = Kind("Plank");
  custom.useCustomBounds = true;
  custom.customBounds = Bounds{Vec3(0, 1, 0), Vec3(1, 1, 1)};
  isles::ProductItem& plank = *custom.Generate(nullptr);
  EXPECT_EQ(plank.bounds(), (Bounds{Vec3(0, 1, 0), Vec3(1, 1, 1)}));
  // Kind hands out a reference to the definition asset, not a copy, so the flag is put back after
  // use. EXPECT_EQ does not end the test on failure, so this line is reached even when the
  // comparison above fails.
  custom.useCustomBounds = false;
}

TEST_F(SceneUtilitiesTest, OverridingBoundsRemembersTheExtentBeforeForAReset) {
  isles::ProductItem& stone = MakeItem("Stone");
  stone.ResetBounds();  // nothing to go back to yet
  // Reading before the override keeps a value to compare with. The override must save this extent
  // in _originalBounds before replacing it, since the later reset restores from there.
  const Bounds measured = stone.bounds();
  EXPECT_NEAR(measured.Max().y, 0.3f, 1e-4f);

  const Bounds flat{Vec3(0), Vec3(0.2f, 0.05f, 0.2f)};
  stone.OverrideBounds(flat);
  EXPECT_EQ(stone.bounds(), flat);
  EXPECT_EQ(stone._originalBounds, measured);
  stone.ResetBounds();
  EXPECT_EQ(stone.bounds(), measured);
}

// Two effects at different times: the children leave the list's child count at once, but the nodes
// live on until the frame ends, so a Ref taken earlier is still valid right after the call.
TEST_F(SceneUtilitiesTest, DestroyingAllChildrenEmptiesTheNodeAtOnceAndRemovesThemAtTheEndOfTheFrame) {
  SceneNode& list = CreateNode("List");
  Ref<SceneNode> a = &CreateNode("A", &list);
  Ref<SceneNode> b = &CreateNode("B", &list);
  TransformExtensions::DestroyAllChildren(list);
  EXPECT_EQ(list.GetChildCount(), 0u);
  EXPECT_TRUE(a);
  StepFrame();
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);

  // The immediate variant is held to the same emptied child count and to the node being gone after
  // a frame. Whether c is already gone before StepFrame is not checked here.
  Ref<SceneNode> c = &CreateNode("C", &list);
  TransformExtensions::DestroyAllChildrenImmediate(list);
  EXPECT_EQ(list.GetChildCount(), 0u);
  StepFrame();
  EXPECT_FALSE(c);
}

TEST_F(SceneUtilitiesTest, SettingALayerRecursivelyReachesEveryDescendant) {
  SceneNode& root = CreateNode("Root");
  SceneNode& child = CreateNode("Child", &root);
  SceneNode& grandChild = CreateNode("GrandChild", &child);
  // Inactive on purpose: the walk must not skip inactive nodes, and a node two levels down shows
  // that it goes beyond direct children.
  grandChild.SetActive(false);
  isles::GameObjectExtensions::SetRecursiveLayer(root, 7);
  EXPECT_EQ(root.GetLayer(), 7);
  EXPECT_EQ(child.GetLayer(), 7);
  EXPECT_EQ(grandChild.GetLayer(), 7);
}

TEST_F(SceneUtilitiesTest, ACopiedComponentTakesEveryRegisteredFieldOfItsClassOnly) {
  SceneNode& playerNode = CreateNode("Player");
  SceneNode& anchor = CreateNode("Anchor");
  auto& source = playerNode.AddComponent<isles::ProductContainerRig>();
  source.isPermanent = true;
  source.productParent = &anchor;

  SceneNode& copyNode = CreateNode("Copy");
  // The copy is a new component on copyNode whose fields are taken from source. A reference field
  // is copied as a reference, so both components point at the same Anchor node.
  auto* copy = isles::ComponentExtensions::AddComponent(copyNode, source);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->productParent, &anchor);
  EXPECT_TRUE(copy->isPermanent);

  // The destination's class differs from the source's, so the copy is refused with null before
  // anything is written. isPermanent is true in the source and would give away a partial copy.
  auto& other = copyNode.AddComponent<isles::ProductContainer>();
  EXPECT_EQ(isles::ComponentExtensions::GetCopyOf(static_cast<engine::Component&>(other), source), nullptr);
  EXPECT_FALSE(other.isPermanent);
}

// The offsets 3 in x and 4 in z give 5; the height difference of 7 plays no part. The second pair
// differs in height alone and so gives 0.
TEST(VectorExtensionsTest, DistanceOnTheGroundIgnoresHeight) {
  EXPECT_FLOAT_EQ(isles::VectorExtensions::DistanceXZ({0, 5, 0}, {3, -2, 4}), 5.0f);
  EXPECT_FLOAT_EQ(isles::VectorExtensions::DistanceXZ({1, 0, 1}, {1, 9, 1}), 0.0f);
}

// Sorting the result and comparing it with the ascending input proves that nothing was lost or
// duplicated. The test does not demand a changed order, because a shuffle may legitimately return
// the original one.
TEST_F(SceneUtilitiesTest, AShuffleKeepsEveryElementAndGetRandomPicksOne) {
  std::vector<int> values(20);
  for (int i = 0; i < 20; ++i) values[i] = i;
  std::vector<int> shuffled = values;
  isles::ListExtensions::Shuffle(shuffled);
  std::vector<int> sorted = shuffled;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, values);

  std::vector<int> single{42};
  isles::ListExtensions::Shuffle(single);
  EXPECT_EQ(single, std::vector<int>{42});
  std::vector<int> none;
  isles::ListExtensions::Shuffle(none);

  // The values 0 to 2 double as indices into seen. With even draws, the chance that 200 of them
  // miss one value is far below one in a billion. An empty list has nothing to return, so
  // GetRandom throws where Shuffle simply does nothing.
  std::vector<bool> seen(3, false);
  const std::vector<int> three{0, 1, 2};
  for (int i = 0; i < 200; ++i) seen[isles::ListExtensions::GetRandom(three)] = true;
  EXPECT_EQ(seen, std::vector<bool>(3, true));
  EXPECT_THROW(isles::ListExtensions::GetRandom(none), engine::AssertionFailure);
}

class PathDistanceTest : public coretest::ProductTest {
 protected:
  engine::NavigationAgent& Walker(const Vec3& at) {
    SceneNode& node = CreateNode("Walker");
    node.SetPosition(at);
    return node.AddComponent<engine::NavigationAgent>();
  }
};

// Both cases answer with the largest float, so a check such as "remaining distance below a
// threshold" cannot mistake a path that is missing or still being computed for an arrival.
TEST_F(PathDistanceTest, APendingOrMissingPathIsFarAway) {
  engine::NavigationAgent& lost = Walker({0, 0, 0});
  EXPECT_EQ(isles::NavMeshExtensions::GetPathRemainingDistance(lost), std::numeric_limits<float>::max());

  engine::NavBuildInput floor;
  floor.planes.push_back({Vec3(0), engine::Vec2(30, 30)});
  ASSERT_TRUE(World().GetSystem<engine::NavigationSystem>().BuildMesh(floor, {}));
  engine::NavigationAgent& agent = Walker({-5, 0, 0});
  StepFrame();
  // No frame is stepped between this request and the checks, which is what catches the path while
  // it is still pending.
  ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
  ASSERT_TRUE(agent.pathPending());
  EXPECT_EQ(isles::NavMeshExtensions::GetPathRemainingDistance(agent), std::numeric_limits<float>::max());
}

TEST_F(PathDistanceTest, AFoundPathMeasuresAlongItsCorners) {
  engine::NavBuildInput floor;
  floor.planes.push_back({Vec3(0), engine::Vec2(30, 30)});
  floor.obstacleBoxes.push_back({Vec3(0, 1, 0), Vec3(0.5f, 1.0f, 4.0f)});
  ASSERT_TRUE(World().GetSystem<engine::NavigationSystem>().BuildMesh(floor, {}));
  engine::NavigationAgent& agent = Walker({-5, 0, 0});
  StepFrame();
  ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
  // This frame lets the requested path be computed. None is stepped between reading the corners
  // and measuring, so both describe the same agent position.
  StepFrame();
  ASSERT_FALSE(agent.pathPending());
  ASSERT_TRUE(agent.hasPath());

  const std::vector<Vec3> corners = agent.pathCorners();
  ASSERT_GE(corners.size(), 3u);  // around the wall
  float expected = 0.0f;
  for (std::size_t i = 1; i < corners.size(); ++i) expected += glm::distance(corners[i - 1], corners[i]);
  const float measured = isles::NavMeshExtensions::GetPathRemainingDistance(agent);
  EXPECT_NEAR(measured, expected, 1e-3f);
  // Start and goal are 10 apart in a straight line, so any detour has to measure more.
  EXPECT_GT(measured, 10.0f);  // longer than the straight line through the wall
}

// No frame is stepped, so the animator has no chance to consume a trigger between the checks. The
// last argument chooses whether other triggers are cleared first.
TEST_F(SceneUtilitiesTest, SettingATriggerCanFirstClearEveryOtherTrigger) {
  std::string error;
  auto asset = engine::AnimationControllerAsset::FromJsonText(R"({
    "parameters": [{"name": "Walk", "type": "trigger"}, {"name": "Idle", "type": "trigger"},
                   {"name": "Carry", "type": "bool"}],
    "clips": [{"name": "Idle", "length": 1, "loop": true}],
    "layers": [{"name": "Base", "states": [{"name": "Idle", "clip": "Idle"}]}]})",
                                                              error);
  ASSERT_NE(asset, nullptr) << error;
  auto& animator = CreateNode("Actor").AddComponent<engine::AnimationController>();
  animator.SetController(asset.get());
  animator.SetBool("Carry", true);

  isles::AnimatorExtensions::SetTrigger(animator, "Walk", false);
  isles::AnimatorExtensions::SetTrigger(animator, "Idle", false);
  EXPECT_TRUE(animator.IsTriggerSet("Walk"));
  EXPECT_TRUE(animator.IsTriggerSet("Idle"));

  // Walk and Idle are both set at this point. Clearing must come before setting, or Walk would be
  // lost too, and it must leave the bool Carry alone.
  isles::AnimatorExtensions::SetTrigger(animator, "Walk", true);
  EXPECT_TRUE(animator.IsTriggerSet("Walk"));
  EXPECT_FALSE(animator.IsTriggerSet("Idle"));
  EXPECT_TRUE(animator.GetBool("Carry"));
}

}  // namespace
