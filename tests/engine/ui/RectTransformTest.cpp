/*
 * Checks where UI rectangles end up, on screen and in the world, as anchors, pivot, size, parent,
 * canvas scale or screen size change. Each test builds its elements under the fixture's canvas,
 * whose pixels equal world units at scale 1, changes one input and compares corners, rectangles or
 * node positions with values worked out by hand. An element's anchors pick a reference region in
 * its parent's rectangle, its size delta is added to that region's size, and its pivot is the
 * point the node stands on. Several tests read a position before the change as well, so a stale
 * placement would show up in the second read.
 */
#include <array>

#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Axis;
using engine::Rect;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;
using uitest::ExpectNear;

class RectTransformTest : public uitest::UiFixture {};

// One row of the placement table: the inputs for an element placed straight in the canvas, and
// where it must land. The size is (anchorMax - anchorMin) * canvas size + sizeDelta, and the lower
// left of expectedRect is -pivot * size. With anchors 0 to 1 and a delta of -20, the width is 1000
// - 20 = 980, and a pivot of 0.5 puts min.x at -490.
struct PlacementCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  // Given as lower left and size, not as two corners, so the second pair holds width and height.
  Rect expectedRect;       // in the element's own space
  Vec2 expectedLowerLeft;  // screen pixels
  Vec2 expectedUpperRight;
};

// The canvas is the 1000 x 500 screen.
const PlacementCase kPlacements[] = {
    {"centred",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {100, 50},
     {{-50, -25}, {100, 50}},
     {450, 225},
     {550, 275}},
    {"centred and moved",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {30, -40},
     {100, 50},
     {{-50, -25}, {100, 50}},
     {480, 185},
     {580, 235}},
    {"lower left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {{0, 0}, {100, 50}}, {10, 20}, {110, 70}},
    {"upper right corner",
     {1, 1},
     {1, 1},
     {1, 1},
     {-5, -5},
     {100, 100},
     {{-100, -100}, {100, 100}},
     {895, 395},
     {995, 495}},
    {"stretched with a margin",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-20, -20},
     {{-490, -240}, {980, 480}},
     {10, 10},
     {990, 490}},
    {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {{-500, -80}, {1000, 80}}, {0, 420}, {1000, 500}},
    {"left half, pivot at its right",
     {0, 0},
     {0.5f, 1},
     {1, 0.5f},
     {0, 0},
     {0, 0},
     {{-500, -250}, {500, 500}},
     {0, 0},
     {500, 500}},
};

// Runs the table through the setters and checks two views of each result: the rectangle around the
// pivot, and the corners in pixels. For "centred and moved" the anchor point is (500, 250), the
// pivot lands at (530, 210), and the 100 x 50 box spans 480 to 580 by 185 to 235. Each row adds
// another element to the same canvas, so this also relies on siblings not affecting each other.
TEST_F(RectTransformTest, AnchorsPivotAndAnchoredPositionPlaceTheRectangle) {
  for (const PlacementCase& c : kPlacements) {
    RectTransform& rect = Element(c.name);
    rect.SetAnchors(c.anchorMin, c.anchorMax);
    rect.SetPivot(c.pivot);
    rect.SetSizeDelta(c.sizeDelta);
    rect.SetAnchoredPosition(c.anchoredPosition);

    const Rect r = rect.GetRect();
    EXPECT_NEAR(r.min.x, c.expectedRect.min.x, 1e-3f) << c.name;
    EXPECT_NEAR(r.min.y, c.expectedRect.min.y, 1e-3f) << c.name;
    EXPECT_NEAR(r.width(), c.expectedRect.width(), 1e-3f) << c.name;
    EXPECT_NEAR(r.height(), c.expectedRect.height(), 1e-3f) << c.name;
    // The corners run lower left, upper left, upper right, lower right. Tests that read only
    // indices 0 and 2 depend on this order to get the two opposite corners.
    const std::array<Vec3, 4> corners = rect.GetWorldCorners();
    ExpectNear(corners[0], Vec3(c.expectedLowerLeft, 0), c.name);
    ExpectNear(corners[1], Vec3(c.expectedLowerLeft.x, c.expectedUpperRight.y, 0), c.name);
    ExpectNear(corners[2], Vec3(c.expectedUpperRight, 0), c.name);
    ExpectNear(corners[3], Vec3(c.expectedUpperRight.x, c.expectedLowerLeft.y, 0), c.name);
  }
}

// The panel covers 100 to 300 by 100 to 200 on the screen, so its upper right corner is (300,
// 200). The badge sets no pivot and relies on the default being the centre: half of its 20 units
// lies on either side, giving 290 to 310 by 190 to 210.
TEST_F(RectTransformTest, ChildrenArePlacedInTheirParentsRectangle) {
  RectTransform& panel = Element("Panel");
  panel.SetAnchors({0, 0}, {0, 0});
  panel.SetPivot({0, 0});
  panel.SetAnchoredPosition({100, 100});
  panel.SetSizeDelta({200, 100});
  RectTransform& badge = Element("Badge", panel);
  badge.SetAnchors({1, 1}, {1, 1});
  badge.SetSizeDelta({20, 20});

  // The badge is centred on the panel's upper right corner.
  const auto corners = badge.GetWorldCorners();
  ExpectNear(corners[0], Vec3(290, 190, 0), "lower left");
  ExpectNear(corners[2], Vec3(310, 210, 0), "upper right");
  // Measured from the panel's pivot, which is its lower left corner here: 290 - 100 = 190 and 190
  // - 100 = 90.
  const Rect inParent = badge.GetRectInParent();
  EXPECT_FLOAT_EQ(inParent.min.x, 190.0f);
  EXPECT_FLOAT_EQ(inParent.min.y, 90.0f);
}

// The panel grows around its centre at (500, 250), so its upper right corner goes from (600, 300)
// to (700, 400). The corner element must follow without being touched itself, and its anchored
// position stays zero because that is relative to the anchor. The fill has a zero size delta on
// stretched anchors and so takes the panel's whole size.
TEST_F(RectTransformTest, ResizingAParentMovesTheChildrenAnchoredToItsEdges) {
  RectTransform& panel = Element("Panel");
  panel.SetSizeDelta({200, 100});
  RectTransform& corner = Element("Corner", panel);
  corner.SetAnchors({1, 1}, {1, 1});
  corner.SetPivot({1, 1});
  corner.SetSizeDelta({10, 10});
  RectTransform& fill = Element("Fill", panel);
  fill.SetAnchors({0, 0}, {1, 1});
  fill.SetSizeDelta({0, 0});
  // Reading the corner here places it for the old size first; the check after the resize then
  // fails if that placement is kept.
  ASSERT_FLOAT_EQ(corner.GetWorldCorners()[2].x, 600.0f);

  panel.SetSizeDelta({400, 300});

  ExpectNear(corner.GetWorldCorners()[2], Vec3(700, 400, 0), "corner follows the upper right");
  EXPECT_EQ(corner.GetAnchoredPosition(), Vec2(0, 0));
  EXPECT_FLOAT_EQ(fill.GetRect().width(), 400.0f);
  EXPECT_FLOAT_EQ(fill.GetRect().height(), 300.0f);
}

// Writing the node's position has to flow back into the anchored position. The panel's pivot is
// its centre, so the child's anchor at the lower left is (-100, -50) in panel space, and a local
// position of (-50, -20) means (50, 30) from the anchor.
TEST_F(RectTransformTest, MovingTheNodeDirectlyMovesTheAnchoredPosition) {
  RectTransform& panel = Element("Panel");
  panel.SetSizeDelta({200, 100});
  RectTransform& child = Element("Child", panel);
  child.SetAnchors({0, 0}, {0, 0});
  child.SetAnchoredPosition({10, 10});

  // What a tween of the node's local position does.
  child.GetNode().SetLocalPosition(Vec3(-50, -20, 3));
  EXPECT_EQ(child.GetAnchoredPosition(), Vec2(50, 30));

  // And the moved element keeps its place relative to its anchors when the parent changes size.
  panel.SetSizeDelta({400, 100});
  EXPECT_EQ(child.GetAnchoredPosition(), Vec2(50, 30));
  // The wider panel moves the anchor to x = -200, and -200 + 50 = -150. The z of 3 has no part in
  // the layout and must survive the new placement.
  EXPECT_FLOAT_EQ(child.GetNode().GetLocalPosition().x, -150.0f);
  EXPECT_FLOAT_EQ(child.GetNode().GetLocalPosition().z, 3.0f);
}

// The second argument of SetParent decides which value survives. With false the anchored position
// is kept and the element moves with its new parent; with true the world position is kept and the
// anchored position is worked out anew.
TEST_F(RectTransformTest, ReparentingKeepsTheAnchoredPositionUnlessTheWorldPoseIsKept) {
  RectTransform& left = Element("Left");
  left.SetAnchors({0, 0}, {0, 0});
  left.SetPivot({0, 0});
  left.SetSizeDelta({100, 100});
  RectTransform& right = Element("Right");
  right.SetAnchors({1, 0}, {1, 0});
  right.SetPivot({1, 0});
  right.SetSizeDelta({100, 100});
  RectTransform& item = Element("Item", left);
  item.SetAnchors({0, 0}, {0, 0});
  item.SetPivot({0, 0});
  item.SetSizeDelta({10, 10});
  item.SetAnchoredPosition({5, 5});

  // The right panel hangs from the screen's lower right corner and covers x from 900 to 1000, so
  // the item's anchor is at 900 and 5 more gives 905.
  item.GetNode().SetParent(&right.GetNode(), false);
  EXPECT_EQ(item.GetAnchoredPosition(), Vec2(5, 5));
  ExpectNear(item.GetWorldCorners()[0], Vec3(905, 5, 0), "at its anchors in the new parent");

  // The left panel's lower left corner is the screen's origin, so the unchanged world position
  // (905, 5) is also the new anchored position, far outside the panel's 100 units.
  item.GetNode().SetParent(&left.GetNode(), true);
  ExpectNear(item.GetWorldCorners()[0], Vec3(905, 5, 0), "where it was");
  EXPECT_EQ(item.GetAnchoredPosition(), Vec2(905, 5));
}

// On stretched anchors the size delta is the difference from the parent's size, so asking for a
// width of 50 in a panel 200 wide has to store 50 - 200 = -150. The height is left alone, since
// only the horizontal axis was given.
TEST_F(RectTransformTest, SizeWithCurrentAnchorsAndOffsetsResizeAStretchedElement) {
  RectTransform& panel = Element("Panel");
  panel.SetSizeDelta({200, 100});
  RectTransform& bar = Element("Bar", panel);
  bar.SetAnchors({0, 0}, {1, 1});
  bar.SetSizeDelta({0, 0});

  bar.SetSizeWithCurrentAnchors(Axis::Horizontal, 50);
  EXPECT_FLOAT_EQ(bar.GetRect().width(), 50.0f);
  EXPECT_FLOAT_EQ(bar.GetRect().height(), 100.0f);
  EXPECT_FLOAT_EQ(bar.GetSizeDelta().x, -150.0f);

  bar.SetSizeDelta({0, 0});
  // The offsets are the distances of the two opposite corners from their own anchors. The panel
  // covers 400 to 600 by 200 to 300, so (10, 20) puts the lower left at (410, 220) and (-30, -5)
  // puts the upper right at (570, 295). Positive values inset the minimum corner, negative ones
  // the maximum corner.
  bar.SetOffsetMin({10, 20});
  bar.SetOffsetMax({-30, -5});
  const auto corners = bar.GetWorldCorners();
  ExpectNear(corners[0], Vec3(410, 220, 0), "lower left inset");
  ExpectNear(corners[2], Vec3(570, 295, 0), "upper right inset");
}

// Covers both ways the overlay canvas can react to a larger screen: at a fixed scale its size in
// units grows, and with ScaleWithScreenSize the scale factor grows while the size in units stays
// at the reference resolution.
TEST_F(RectTransformTest, TheOverlayCanvasFollowsTheScreenAndItsScaleFactor) {
  RectTransform& fill = Element("Fill");
  fill.SetAnchors({0, 0}, {1, 1});
  fill.SetSizeDelta({0, 0});
  ExpectNear(fill.GetWorldCorners()[2], Vec3(1000, 500, 0), "the whole screen");

  Ui().SetScreenSize({2000, 1000});
  ExpectNear(fill.GetWorldCorners()[2], Vec3(2000, 1000, 0), "after a resize");

  // The screen is 2000 x 1000 by now, twice the reference in both directions, so the factor is 2
  // whatever the width and height match is. The fields are written directly, and the reads below
  // must already see them.
  canvas->scaleMode = engine::Canvas::ScaleMode::ScaleWithScreenSize;
  canvas->referenceResolution = {1000, 500};
  RectTransform& box = Element("Box");
  box.SetSizeDelta({100, 100});
  EXPECT_FLOAT_EQ(canvas->GetScaleFactor(), 2.0f);
  EXPECT_FLOAT_EQ(fill.GetRect().width(), 1000.0f);  // canvas units
  // The box is centred on (1000, 500) and 100 units at factor 2 reach 100 pixels to each side, so
  // its lower left is (900, 400).
  ExpectNear(box.GetWorldCorners()[0], Vec3(900, 400, 0), "100 units are 200 pixels");
  ExpectNear(fill.GetWorldCorners()[2], Vec3(2000, 1000, 0), "still the whole screen");
}

// The UI's screen size and the device's are one value seen from two sides: setting either must
// show in the other and move the elements. The destructor of the fixture resets the device screen,
// so the sizes set here don't leak into later tests.
TEST_F(RectTransformTest, TheUiReadsTheDeviceScreenAndItsResizeSetsTheDeviceScreen) {
  RectTransform& fill = Element("Fill");
  fill.SetAnchors({0, 0}, {1, 1});
  fill.SetSizeDelta({0, 0});
  ExpectNear(fill.GetWorldCorners()[2], Vec3(1000, 500, 0), "the fixture's screen");

  engine::Screen::Set(800, 1200, 200.0f);  // as the front end reports a window resize
  ExpectNear(fill.GetWorldCorners()[2], Vec3(800, 1200, 0), "the UI follows the device screen");
  EXPECT_EQ(Ui().GetScreenSize(), engine::Vec2(800, 1200));

  Ui().SetScreenSize({640, 480});
  EXPECT_EQ(engine::Screen::Width(), 640);
  EXPECT_EQ(engine::Screen::Height(), 480);
  EXPECT_FLOAT_EQ(engine::Screen::Dpi(), 200.0f) << "the density stays";
  ExpectNear(fill.GetWorldCorners()[2], Vec3(640, 480, 0), "and the UI with it");
}

// A screen size, the match setting (0 for width, 1 for height) and the scale factor they must
// give.
struct ScaleCase {
  engine::Vec2 screen;
  float match;
  float expected;
};

// For 1080 x 1080 against 1080 x 1920 the width ratio is 1 and the height ratio 0.5625. Halfway
// between them the expected factor is 0.75, the geometric mean sqrt(1 * 0.5625); a linear blend
// would give 0.78125 and fail. On 540 x 960 both ratios are 0.5, so the match makes no difference.
TEST_F(RectTransformTest, ScaleWithScreenSizeBlendsWidthAndHeightRatios) {
  canvas->scaleMode = engine::Canvas::ScaleMode::ScaleWithScreenSize;
  canvas->referenceResolution = {1080, 1920};
  const ScaleCase cases[] = {
      {{540, 960}, 0.0f, 0.5f},      {{540, 960}, 1.0f, 0.5f},    {{1080, 1080}, 0.0f, 1.0f},
      {{1080, 1080}, 1.0f, 0.5625f}, {{1080, 1080}, 0.5f, 0.75f},
  };
  for (const ScaleCase& c : cases) {
    Ui().SetScreenSize(c.screen);
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->GetScaleFactor(), c.expected, 1e-5f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
}

TEST_F(RectTransformTest, AWorldSpaceRectangleUnderAPlainNodeTakesItsPositionFromTheNode) {
  engine::SceneNode& building = CreateNode("Building");
  building.SetPosition(Vec3(10, 0, 5));
  engine::SceneNode& label = CreateNode("Label", &building);
  label.SetActive(false);  // set up like scene data: the fields before the canvas wakes
  label.SetLocalPosition(Vec3(0, 3, 0));
  label.SetLocalScale(Vec3(0.01f));
  label.AddComponent<engine::Canvas>().renderMode = engine::Canvas::RenderMode::WorldSpace;
  label.SetActive(true);
  // No rectangle was added by hand: this relies on the label having one once the canvas is there.
  RectTransform& rect = *label.GetComponent<RectTransform>();
  rect.SetSizeDelta({200, 100});

  EXPECT_EQ(rect.GetAnchoredPosition(), Vec2(0, 3));
  ExpectNear(rect.GetWorldCorners()[0], Vec3(9, 2.5f, 5), "lower left in the world");
  ExpectNear(rect.GetWorldCorners()[2], Vec3(11, 3.5f, 5), "upper right in the world");
}

// A registered field is written without any setter running, so the next read of the child must
// notice that its parent's size differs. The panel's right edge goes from 600 to 700, and the
// corner, 10 wide and centred on it, starts 5 before that: 595, then 695.
TEST_F(RectTransformTest, FieldsWrittenThroughTheRegistryTakeEffectAtTheNextRead) {
  // The scene loader and component copies write the registered fields, not the setters.
  engine::TypeRegistry types;
  engine::RegisterUiTypes(types);
  const engine::FieldInfo* sizeDelta = types.FindClass("RectTransform")->FindField("sizeDelta");
  ASSERT_NE(sizeDelta, nullptr);
  RectTransform& panel = Element("Panel");
  panel.SetSizeDelta({200, 100});
  RectTransform& corner = Element("Corner", panel);
  corner.SetAnchors({1, 1}, {1, 1});
  corner.SetSizeDelta({10, 10});
  ASSERT_FLOAT_EQ(corner.GetWorldCorners()[0].x, 595.0f);

  ASSERT_TRUE(sizeDelta->Set(panel, Vec2(400, 100)));

  EXPECT_FLOAT_EQ(corner.GetWorldCorners()[0].x, 695.0f);
}

// The pass skips elements that nothing changed; what changed behind the setters' backs must still show in the
// nodes' positions once the pass has run, whatever order the pass meets parent and child in.
TEST_F(RectTransformTest, TheUiPassPlacesNodesAfterChangesNoOneReadBack) {
  // The checks below look only at node positions. No rectangle getter is called between a change
  // and its check, so the placement has to come from RebuildLayouts.
  engine::TypeRegistry types;
  engine::RegisterUiTypes(types);
  const engine::FieldInfo* sizeDelta = types.FindClass("RectTransform")->FindField("sizeDelta");
  ASSERT_NE(sizeDelta, nullptr);
  // The corner joins the pass before the panel it ends up in.
  RectTransform& corner = Element("Corner");
  RectTransform& panel = Element("Panel");
  panel.SetSizeDelta({200, 100});
  corner.GetNode().SetParent(&panel.GetNode(), false);
  corner.SetAnchors({1, 1}, {1, 1});
  corner.SetAnchoredPosition({0, 0});
  Ui().RebuildLayouts();
  ASSERT_FLOAT_EQ(corner.GetNode().GetLocalPosition().x, 100.0f);
  // After this pass both elements are up to date and can be skipped, which is the state the raw
  // field write below has to break through.
  Ui().RebuildLayouts();  // nothing changed

  ASSERT_TRUE(sizeDelta->Set(panel, Vec2(400, 100)));
  Ui().RebuildLayouts();
  EXPECT_FLOAT_EQ(corner.GetNode().GetLocalPosition().x, 200.0f) << "placed in the panel's old size";

  // Without its parent's rectangle the corner counts a zero one at the panel's origin.
  World().DestroyImmediate(panel);
  Ui().RebuildLayouts();
  EXPECT_FLOAT_EQ(corner.GetNode().GetLocalPosition().x, 0.0f) << "still placed in the destroyed panel";
}

}  // namespace
