/*
 * Builds small shop areas out of rectangles, layout groups and wall components, has the wall code
 * lay them out, and checks the sizes, positions and mesh scales that result. A creator on the area
 * supplies the fallback thickness and height, a side splits its length among three segments, and a
 * segment may carry values of its own. The tests start that work in three ways: through the
 * creator's Init, through Init on a single group, or by stepping a frame with no explicit Init.
 * Fields have to be set before that point, because the results are read straight afterwards.
 */
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/world/CameraAndWallTypes.h"
#include "game/world/FloorData.h"
#include "game/world/WallData.h"
#include "game/world/WallGroup.h"
#include "game/world/WallsCreator.h"
#include "tests/kit/SceneJson.h"
#include "tests/kit/WorldFixture.h"

namespace {

using engine::RectTransform;
using engine::SceneNode;
using engine::Vec2;
using isles::WallData;
using isles::WallGroup;
using isles::WallsCreator;

// A shop area of 10 × 6 with sides built the way scenes build them: a horizontal side stretched along the
// top edge, a vertical side along the left edge, three wall segments each, the outer ones with a mesh.
class WallsTest : public testkit::WorldFixture {
 protected:
  // The area's rectangle is centred on its origin, so x runs from -5 to 5 and y from -3 to 3. The
  // expected edges in the tests rest on that.
  static constexpr float kWidth = 10.0f;
  static constexpr float kHeight = 6.0f;

  // Init is left to the tests so that they can add sides and change fields first. The creator
  // keeps its default thickness and height here.
  void SetUp() override {
    area = CreateNode("Shop");
    area->SetEulerAngles({90.0f, 0.0f, 0.0f});  // the rectangle's z points down out of the floor
    area->AddComponent<RectTransform>().SetSizeDelta({kWidth, kHeight});
    creator = area->AddComponent<WallsCreator>();
  }

  // Adds one side with three segments under the area and returns its group, not yet split. The
  // size across the side starts at 1 for side and segments alike, far from the 0.1 expected later,
  // so a thickness that is never applied shows up.
  WallGroup& Side(const std::string& name, bool horizontal) {
    SceneNode& node = CreateNode(name, area.Get());
    auto& rect = node.AddComponent<RectTransform>();
    if (horizontal) {
      // Equal y anchors pin the side to the top edge, while x anchors of 0 and 1 with a size delta
      // of 0 make it exactly as wide as the area. The pivot at y = 1 keeps its upper edge on the
      // area's edge whatever its thickness becomes.
      rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
      rect.SetPivot({0.5f, 1.0f});
      rect.SetSizeDelta({0.0f, 1.0f});
      // The layout group shares out the width but leaves the height alone, because the size across
      // a side is the wall's thickness.
      node.AddComponent<engine::HorizontalLayoutGroup>().SetChildControlHeight(false);
    } else {
      rect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
      rect.SetPivot({0.0f, 0.5f});
      rect.SetSizeDelta({1.0f, 0.0f});
      node.AddComponent<engine::VerticalLayoutGroup>().SetChildControlWidth(false);
    }
    auto& group = node.AddComponent<WallGroup>();
    for (int i = 0; i < 3; ++i) {
      SceneNode& wall = CreateNode(name + "_" + std::to_string(i), &node);
      wall.AddComponent<RectTransform>().SetSizeDelta({1.0f, 1.0f});
      auto& data = wall.AddComponent<WallData>();
      // The middle segment is the opening, so its mesh reference stays null and checks have to
      // test it before use.
      if (i != 1) data.wallMesh = CreateNode("Mesh", &wall);
    }
    return group;
  }

  // The tests index this list as layout order. The pointers are raw and dangle once the first
  // frame has removed the wall components, so a test that steps frames has to keep the nodes
  // instead.
  static std::vector<WallData*> WallsOf(WallGroup& group) {
    std::vector<WallData*> walls;
    group.GetNode().GetComponentsInChildren(walls, true);
    return walls;
  }
  // The result is in the side's own space, so it compares directly with the edges of the side's
  // GetRect.
  static engine::Rect RectInGroup(WallData& wall) { return RectTransform::Of(wall.GetNode())->GetRectInParent(); }

  engine::Ref<SceneNode> area;
  engine::Ref<WallsCreator> creator;
};

struct SplitCase {
  const char* name;
  bool horizontal;
  // Two cut positions in percent of the side, not two lengths: {30, 80} gives segments of 30, 80 -
  // 30 = 50 and 100 - 80 = 20 percent.
  Vec2 wallLenght;
  std::array<float, 3> shares;  // of the side, in layout order (left to right, top to bottom)
};

class WallSplitTest : public WallsTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(WallSplitTest, ASideIsSplitIntoTwoWallsAndAnOpeningAtItsPercentages) {
  const SplitCase& param = GetParam();
  WallGroup& group = Side("Side", param.horizontal);
  group.wallLenght = param.wallLenght;
  creator->Init();

  const float length = param.horizontal ? kWidth : kHeight;
  // Index of the axis the side runs along, 0 for x and 1 for y; 1 - along is then the thickness
  // axis.
  const int along = param.horizontal ? 0 : 1;
  // Read after Init, because Init changes the side's thickness as well.
  const engine::Rect side = RectTransform::Of(group.GetNode())->GetRect();
  // Along a row the layout runs from the left (min x), down a column from the top (max y).
  float edge = param.horizontal ? side.min.x : side.max().y;
  const std::vector<WallData*> walls = WallsOf(group);
  ASSERT_EQ(walls.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const engine::Rect rect = RectInGroup(*walls[i]);
    const float size = param.shares[i] * length;
    EXPECT_NEAR(rect.size[along], size, 1e-4f);
    EXPECT_NEAR(param.horizontal ? rect.min.x : rect.max().y, edge, 1e-4f);
    // Moves to where the next segment must begin, so gaps and overlaps fail too. For {30, 80} on
    // the width of 10 the edge goes -5, -2, 3, 5; down the height of 6 it goes 3, 1.8, -1.2, -3.
    edge += param.horizontal ? size : -size;
    EXPECT_NEAR(rect.size[1 - along], 0.1f, 1e-5f) << "a wall is as thick as the area's walls";
    if (walls[i]->wallMesh) {
      const engine::Vec3 scale = walls[i]->wallMesh->GetLocalScale();
      EXPECT_NEAR(scale[along], size, 1e-4f);
      EXPECT_NEAR(scale[1 - along], 0.1f, 1e-5f);
      EXPECT_FLOAT_EQ(scale.z, 1.0f);
      // The rectangle's z points down, so a block of height 1 centred at -0.5 reaches from the
      // floor plane up to 1 above it.
      EXPECT_FLOAT_EQ(walls[i]->wallMesh->GetLocalPosition().z, -0.5f) << "the block stands on the floor plane";
    }
  }
  EXPECT_NEAR(side.size[1 - along], 0.1f, 1e-5f) << "the side is as thick as its walls";
}

// The same cuts {30, 80} are used on both axes. On a vertical side they count from the bottom,
// while the shares are listed from the top, hence 0.2, 0.5, 0.3 instead of 0.3, 0.5, 0.2.
INSTANTIATE_TEST_SUITE_P(
    Sides, WallSplitTest,
    ::testing::Values(SplitCase{"DefaultHorizontal", true, {40.0f, 60.0f}, {0.4f, 0.2f, 0.4f}},
                      SplitCase{"UnevenHorizontal", true, {30.0f, 80.0f}, {0.3f, 0.5f, 0.2f}},
                      SplitCase{"UnevenVerticalRunsFromTheOtherEnd", false, {30.0f, 80.0f}, {0.2f, 0.5f, 0.3f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WallsTest, ASideOfLengthTenWithTheDefaultSplitGetsSegmentsOfFourTwoAndFour) {
  SceneNode& node = CreateNode("Long", area.Get());
  // A fixed length of 10 instead of anchors stretched to the area, so the split depends on the
  // side's own rectangle.
  node.AddComponent<RectTransform>().SetSizeDelta({10.0f, 1.0f});
  node.AddComponent<engine::HorizontalLayoutGroup>().SetChildControlHeight(false);
  auto& group = node.AddComponent<WallGroup>();
  for (int i = 0; i < 3; ++i) {
    SceneNode& wall = CreateNode("w" + std::to_string(i), &node);
    wall.AddComponent<RectTransform>();
    // No mesh is assigned to any segment here, so Init has to cope with null mesh references.
    wall.AddComponent<WallData>();
  }
  // Lays out this one group, with the creator passed in as the source of the area's values. The
  // widths are read without stepping a frame, so the layout must be finished when Init returns.
  group.Init(*creator);
  std::vector<float> widths;
  for (WallData* wall : WallsOf(group)) widths.push_back(RectInGroup(*wall).size.x);
  ASSERT_EQ(widths.size(), 3u);
  EXPECT_NEAR(widths[0], 4.0f, 1e-4f);
  EXPECT_NEAR(widths[1], 2.0f, 1e-4f);
  EXPECT_NEAR(widths[2], 4.0f, 1e-4f);
}

struct InheritCase {
  const char* name;
  // A negative thickness on a wall or group means "not set" and passes the choice on to the next
  // level.
  float wall;
  float group;
  float expected;
};

class WallInheritTest : public WallsTest, public ::testing::WithParamInterface<InheritCase> {};

// The same rule holds for thickness and height; here every height is ten times its thickness, the area's
// (0.1 and 1) included.
TEST_P(WallInheritTest, AWallTakesItsOwnValueElseItsGroupsElseTheAreas) {
  const InheritCase& param = GetParam();
  WallGroup& group = Side("Side", true);
  group.thickness = param.group;
  // The unset marker stays -1 instead of being scaled by ten; a set thickness of 0.3 becomes a
  // height of 3.
  group.height = param.group < 0.0f ? -1.0f : param.group * 10.0f;
  // The first segment is one of the two that carry a mesh, which the checks below dereference.
  WallData& wall = *WallsOf(group).front();
  wall.thickness = param.wall;
  wall.height = param.wall < 0.0f ? -1.0f : param.wall * 10.0f;
  group.Init(*creator);

  const float expectedHeight = param.expected * 10.0f;
  // The side is horizontal, so its thickness is the y size, both in the rectangle and in the mesh
  // scale.
  EXPECT_NEAR(RectInGroup(wall).size.y, param.expected, 1e-5f);
  EXPECT_NEAR(wall.wallMesh->GetLocalScale().y, param.expected, 1e-5f);
  EXPECT_NEAR(wall.wallMesh->GetLocalScale().z, expectedHeight, 1e-5f);
  // Half the height upwards, so the block keeps standing on the floor: a thickness of 0.3 means
  // height 3 and z = -1.5.
  EXPECT_NEAR(wall.wallMesh->GetLocalPosition().z, -expectedHeight * 0.5f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Values, WallInheritTest,
                         ::testing::Values(InheritCase{"FromTheArea", -1.0f, -1.0f, 0.1f},
                                           InheritCase{"FromTheGroup", -1.0f, 0.3f, 0.3f},
                                           InheritCase{"ItsOwn", 0.2f, 0.3f, 0.2f},
                                           InheritCase{"ItsOwnOverTheArea", 0.25f, -1.0f, 0.25f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WallsTest, TheFloorCoversTheAreaAndSitsByItsOffsetFromTheRectanglesPlane) {
  SceneNode& floorNode = CreateNode("Floor", area.Get());
  auto& floor = floorNode.AddComponent<isles::FloorData>();
  floor.thickness = 0.2f;
  floor.yOffset = 0.05f;
  creator->Init();

  EXPECT_EQ(floorNode.GetLocalScale(), engine::Vec3(kWidth, kHeight, 0.2f));
  const engine::Vec3 at = floorNode.GetLocalPosition();
  EXPECT_FLOAT_EQ(at.x, 0.0f);
  EXPECT_FLOAT_EQ(at.y, 0.0f);
  // With z pointing down, half the thickness puts the top face level with the plane and the offset
  // lifts it: 0.1 - 0.05 = 0.05 for the centre, which leaves the top 0.05 above the plane.
  EXPECT_FLOAT_EQ(at.z, 0.2f * 0.5f - 0.05f);
}

TEST_F(WallsTest, AfterTheFirstFrameNoLayoutComponentIsLeftAndTheWallsStayWhereTheLayoutPutThem) {
  // As a scene carries them: shares already set, nothing sized at run time.
  WallGroup& top = Side("Top", true);
  WallGroup& left = Side("Left", false);
  for (WallGroup* group : {&top, &left}) {
    const std::vector<WallData*> walls = WallsOf(*group);
    const float shares[3] = {0.4f, 0.2f, 0.4f};
    for (int i = 0; i < 3; ++i) {
      auto& element = walls[i]->GetNode().AddComponent<engine::LayoutElement>();
      // The share goes on the axis the group lays out, width for the row and height for the
      // column.
      group == &top ? element.SetFlexibleWidth(shares[i]) : element.SetFlexibleHeight(shares[i]);
    }
  }
  CreateNode("Floor", area.Get()).AddComponent<isles::FloorData>();
  SceneNode& hidden = CreateNode("Hidden", area.Get());
  hidden.AddComponent<RectTransform>();
  hidden.AddComponent<engine::LayoutElement>();
  hidden.SetActive(false);
  // References to the nodes, taken before the frame, since the WallData components they are found
  // through will be gone after it.
  engine::Ref<SceneNode> lastTopWall = &WallsOf(top).back()->GetNode();
  engine::Ref<SceneNode> lastLeftWall = &WallsOf(left).back()->GetNode();

  // Nothing called Init, so this frame has to do both the layout and the removal of the
  // components.
  StepFrame();
  std::vector<engine::Component*> left_over;
  area->Walk([&](SceneNode& node) {
    for (std::size_t i = 0; i < node.GetComponentCount(); ++i) {
      engine::Component& c = node.GetComponentAt(i);
      if (dynamic_cast<RectTransform*>(&c) == nullptr) left_over.push_back(&c);
    }
  });
  EXPECT_TRUE(left_over.empty()) << left_over.size() << " components besides rectangles are left, e.g. on '"
                                 << (left_over.empty() ? "" : left_over.front()->GetNode().GetName()) << "'";

  // Further frames run with the layout components gone, and the rectangles must hold their places
  // by themselves.
  StepFrames(3);
  const engine::Rect topRect = RectTransform::Of(*lastTopWall)->GetRectInParent();
  // The first two shares add up to 0.6, so the last wall starts at -5 + 6 = 1, which is a tenth of
  // the width.
  EXPECT_NEAR(topRect.min.x, kWidth * 0.1f, 1e-4f);  // 0.6 of the way from the left edge at -5
  EXPECT_NEAR(topRect.size.x, 4.0f, 1e-4f);
  const engine::Rect leftRect = RectTransform::Of(*lastLeftWall)->GetRectInParent();
  EXPECT_NEAR(leftRect.min.y, -kHeight * 0.5f, 1e-4f);  // the last segment ends at the bottom edge
  EXPECT_NEAR(leftRect.size.y, kHeight * 0.4f, 1e-4f);
}

using WallsFromSceneDataTest = testkit::WorldFixture;

TEST_F(WallsFromSceneDataTest, AShopAreaLoadedFromASceneIsLaidOutInItsFirstFrameAndKeepsOnlyItsRectangles) {
  // The loader finds classes by their type name, so they have to be registered before the scene is
  // built.
  engine::TypeRegistry::Global().Use(&isles::RegisterCameraAndWallTypes);
  ASSERT_EQ(testkit::BuildSceneFromJson(R"({"nodes": [
      {"name": "Shop", "components": [
         {"type": "RectTransform", "fields": {"sizeDelta": [10, 6]}},
         {"type": "WallsCreator", "fields": {"height": 2, "thickness": 0.2}}],
       "children": [
         {"name": "Floor", "components": [{"type": "FloorData", "fields": {"yOffset": 0.02}}]},
         {"name": "Top", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                                 "sizeDelta": [0, 0.2]}},
            {"type": "HorizontalLayoutGroup", "fields": {"childControlHeight": false}},
            {"type": "WallGroup", "fields": {"wallLenght": [30, 80]}}],
          "children": [
            {"name": "Left", "components": [
               {"type": "RectTransform", "fields": {"sizeDelta": [1, 0.2]}},
               {"type": "LayoutElement", "fields": {"flexibleWidth": 0.3}},
               {"type": "WallData", "fields": {"wallMesh": "Shop/Top/Left/Mesh"}}],
             "children": [{"name": "Mesh"}]},
            {"name": "Door", "components": [
               {"type": "RectTransform", "fields": {"sizeDelta": [1, 0.2]}},
               {"type": "LayoutElement", "fields": {"flexibleWidth": 0.5}},
               {"type": "WallData"}]},
            {"name": "Right", "components": [
               {"type": "RectTransform", "fields": {"sizeDelta": [1, 0.2]}},
               {"type": "LayoutElement", "fields": {"flexibleWidth": 0.2}},
               {"type": "WallData", "fields": {"thickness": 0.3}}]}]}]}]})"),
            "");
  SceneNode& shop = *World().FindByPath("Shop");
  // The only frame this test runs; layout and clean-up must both be complete after it.
  StepFrame();

  int others = 0;
  shop.Walk([&](SceneNode& node) {
    for (std::size_t i = 0; i < node.GetComponentCount(); ++i)
      if (dynamic_cast<RectTransform*>(&node.GetComponentAt(i)) == nullptr) ++others;
  });
  EXPECT_EQ(others, 0);
  const engine::Rect door = RectTransform::Of(*shop.FindChild("Top/Door"))->GetRectInParent();
  EXPECT_NEAR(door.min.x, -2.0f, 1e-4f);  // 30 % along a side of 10 that starts at -5
  EXPECT_NEAR(door.size.x, 5.0f, 1e-4f);
}

}  // namespace
