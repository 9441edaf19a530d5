/*
 * Builds small rows and columns and reads back where the children ended up. Along its direction a
 * group grants minimum sizes first, then grows them towards the preferred ones, then shares the
 * rest by flexible weight; alignment matters when room is still left over. A table drives these
 * cases, and separate tests cover the cross direction, uncontrolled sizes, skipped children and
 * nesting. Changed sizes show at the next read of a rect, while the test for reparenting and
 * reordering steps a frame before it reads.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Alignment;
using engine::HorizontalLayoutGroup;
using engine::LayoutElement;
using engine::LayoutGroup;
using engine::Padding;
using engine::Rect;
using engine::RectTransform;
using engine::Vec2;
using engine::VerticalLayoutGroup;

// -1 stands for a size that is not set. The values apply along the group's direction only: widths
// in a row, heights in a column.
struct ChildSpec {
  float min = -1.0f;
  float preferred = -1.0f;
  float flexible = -1.0f;
};

// One layout to solve, with its inputs and the result for each child. Both expected lists need an
// entry per child, because the test indexes them by child number without checking their length.
struct SplitCase {
  const char* name;
  bool vertical;
  float length;  // of the group along its row or column
  Padding padding;
  float spacing;
  Alignment alignment;
  std::vector<ChildSpec> children;
  std::vector<float> expectedOffsets;  // from the group's left (row) or top (column) edge
  std::vector<float> expectedSizes;
};

// Padding runs left, right, top, bottom: {1, 2, 0, 0} and spacing 1 leave 10 - 3 - 1 = 6, so 3 per
// child, at 1 and at 1 + 3 + 1 = 5. A length of 6 lies halfway between the minimum sum 4 and the
// preferred sum 8, so both children get 2 + 0.5 * 2 = 3. With nothing flexible, 10 - 4 = 6 stays
// free: centring puts 3 of it in front, right or lower alignment all 6.
const SplitCase kSplits[] = {
    {"flexible 0.4 / 0.2 / 0.4",
     false,
     10,
     {},
     0,
     Alignment::UpperLeft,
     {{-1, -1, 0.4f}, {-1, -1, 0.2f}, {-1, -1, 0.4f}},
     {0, 4, 6},
     {4, 2, 4}},
    {"column flexible 0.4 / 0.2 / 0.4, from the top",
     true,
     10,
     {},
     0,
     Alignment::UpperLeft,
     {{-1, -1, 0.4f}, {-1, -1, 0.2f}, {-1, -1, 0.4f}},
     {0, 4, 6},
     {4, 2, 4}},
    {"equal flexible sizes",
     false,
     9,
     {},
     0,
     Alignment::UpperLeft,
     {{-1, -1, 1}, {-1, -1, 1}, {-1, -1, 1}},
     {0, 3, 6},
     {3, 3, 3}},
    {"preferred sizes first, the rest to the flexible",
     false,
     10,
     {},
     0,
     Alignment::UpperLeft,
     {{-1, 3, 0}, {-1, -1, 1}},
     {0, 3},
     {3, 7}},
    {"padding and spacing come off the length",
     false,
     10,
     {1, 2, 0, 0},
     1,
     Alignment::UpperLeft,
     {{-1, -1, 1}, {-1, -1, 1}},
     {1, 5},
     {3, 3}},
    {"column padding from the top",
     true,
     10,
     {0, 0, 2, 0},
     0,
     Alignment::UpperLeft,
     {{-1, -1, 1}, {-1, -1, 3}},
     {2, 4},
     {2, 6}},
    {"short of room: between minimum and preferred",
     false,
     6,
     {},
     0,
     Alignment::UpperLeft,
     {{2, 4, -1}, {2, 4, -1}},
     {0, 3},
     {3, 3}},
    {"shorter than the minimum: minimum sizes overflow",
     false,
     2,
     {},
     0,
     Alignment::UpperLeft,
     {{2, 4, -1}, {2, 4, -1}},
     {0, 2},
     {2, 2}},
    {"nothing flexible: the row is centred",
     false,
     10,
     {},
     0,
     Alignment::MiddleCenter,
     {{-1, 2, -1}, {-1, 2, -1}},
     {3, 5},
     {2, 2}},
    {"nothing flexible: the row goes right",
     false,
     10,
     {},
     0,
     Alignment::UpperRight,
     {{-1, 2, -1}, {-1, 2, -1}},
     {6, 8},
     {2, 2}},
    {"nothing flexible: the column goes to the bottom",
     true,
     10,
     {},
     0,
     Alignment::LowerLeft,
     {{-1, 2, -1}, {-1, 2, -1}},
     {6, 8},
     {2, 2}},
};

// The helpers build a group, fill it and measure it. `vertical` has to be the same in all calls
// for one group, since it picks the component, the sizes that are set and the axis that is
// measured.
class LayoutGroupTest : public uitest::UiFixture {
 protected:
  // A group of `length` x 4 (or 4 x `length` for a column) centred on the canvas.
  RectTransform& Group(bool vertical, float length) {
    RectTransform& rect = Element("Group");
    rect.SetSizeDelta(vertical ? Vec2(4, length) : Vec2(length, 4));
    if (vertical) {
      rect.GetNode().AddComponent<VerticalLayoutGroup>();
    } else {
      rect.GetNode().AddComponent<HorizontalLayoutGroup>();
    }
    return rect;
  }
  RectTransform& Child(RectTransform& group, const ChildSpec& shape, bool vertical, const std::string& name) {
    RectTransform& rect = Element(name, group);
    auto& element = rect.GetNode().AddComponent<LayoutElement>();
    if (vertical) {
      element.SetMinHeight(shape.min);
      element.SetPreferredHeight(shape.preferred);
      element.SetFlexibleHeight(shape.flexible);
    } else {
      element.SetMinWidth(shape.min);
      element.SetPreferredWidth(shape.preferred);
      element.SetFlexibleWidth(shape.flexible);
    }
    return rect;
  }
  // Offset of the child's leading edge from the group's (left for rows, top for columns), and its length.
  static std::pair<float, float> Span(RectTransform& group, RectTransform& child, bool vertical) {
    // The group's own rect and the child's rect in its parent share one coordinate space, so their
    // edges can be subtracted. y grows upwards, so a column measures down from the top: a group
    // edge at 5 and a child edge at 1 give an offset of 4.
    const Rect g = group.GetRect();
    const Rect c = child.GetRectInParent();
    if (vertical) return {g.max().y - c.max().y, c.height()};
    return {c.min.x - g.min.x, c.width()};
  }
};

TEST_F(LayoutGroupTest, RowsAndColumnsShareTheirLengthByMinimumPreferredAndFlexibleSizes) {
  for (const SplitCase& c : kSplits) {
    RectTransform& group = Group(c.vertical, c.length);
    // Looked up by the common base class, so the same lines set up rows and columns.
    auto& layout = *group.GetNode().GetComponent<LayoutGroup>();
    layout.SetPadding(c.padding);
    layout.SetSpacing(c.spacing);
    layout.SetChildAlignment(c.alignment);
    std::vector<RectTransform*> children;
    for (std::size_t i = 0; i < c.children.size(); ++i)
      children.push_back(&Child(group, c.children[i], c.vertical, "Child" + std::to_string(i)));

    for (std::size_t i = 0; i < children.size(); ++i) {
      // No frame has been stepped since the children were added, so reading the rects has to bring
      // the layout up to date.
      const auto [offset, size] = Span(group, *children[i], c.vertical);
      EXPECT_NEAR(offset, c.expectedOffsets[i], 1e-4f) << c.name << ", child " << i;
      EXPECT_NEAR(size, c.expectedSizes[i], 1e-4f) << c.name << ", child " << i;
    }
    // The old group goes, and a frame passes, before the next case builds its own, so the groups
    // do not pile up on the canvas.
    World().Destroy(group.GetNode());
    StepFrame();
  }
}

TEST_F(LayoutGroupTest, ACrossTheRowChildFillsTheInnerHeightOnlyWhenFlexible) {
  RectTransform& group = Group(false, 10);
  auto& layout = *group.GetNode().GetComponent<LayoutGroup>();
  layout.SetPadding({0, 0, 1, 1});
  layout.SetChildAlignment(Alignment::MiddleLeft);
  RectTransform& fixed = Element("Fixed", group);
  fixed.GetNode().AddComponent<LayoutElement>().SetPreferredHeight(1);
  RectTransform& stretchy = Element("Stretchy", group);
  // The weight alone makes this child take the full inner height. Across the row nothing is
  // shared: each child has the whole height to itself.
  stretchy.GetNode().AddComponent<LayoutElement>().SetFlexibleHeight(1);

  // The group is 4 high: 2 inside the padding.
  EXPECT_FLOAT_EQ(fixed.GetRect().height(), 1.0f);
  EXPECT_FLOAT_EQ(stretchy.GetRect().height(), 2.0f);
  const Rect g = group.GetRect();
  // 1 of padding plus half of the 2 - 1 left over.
  EXPECT_FLOAT_EQ(g.max().y - fixed.GetRectInParent().max().y, 1.5f);  // centred in the inner height
  EXPECT_FLOAT_EQ(g.max().y - stretchy.GetRectInParent().max().y, 1.0f);
}

TEST_F(LayoutGroupTest, WithoutSizeControlChildrenKeepTheirSizeAndAreOnlyMoved) {
  RectTransform& group = Group(false, 10);
  auto& layout = *group.GetNode().GetComponent<LayoutGroup>();
  layout.SetChildControlWidth(false);
  layout.SetChildControlHeight(false);
  layout.SetSpacing(1);
  RectTransform& a = Element("A", group);
  a.SetSizeDelta({2, 3});
  RectTransform& b = Element("B", group);
  b.SetSizeDelta({3, 1});

  EXPECT_EQ(a.GetRect().size, Vec2(2, 3));
  EXPECT_EQ(b.GetRect().size, Vec2(3, 1));
  // A's own width of 2 plus 1 of spacing: the group still places children whose size it does not
  // control.
  EXPECT_FLOAT_EQ(Span(group, b, false).first, 3.0f);
}

TEST_F(LayoutGroupTest, InactiveChildrenAndChildrenThatIgnoreLayoutTakeNoRoom) {
  RectTransform& group = Group(false, 10);
  RectTransform& a = Child(group, {-1, -1, 1}, false, "A");
  RectTransform& hidden = Child(group, {-1, -1, 1}, false, "Hidden");
  RectTransform& loose = Child(group, {-1, -1, 1}, false, "Loose");
  RectTransform& b = Child(group, {-1, -1, 1}, false, "B");
  hidden.GetNode().SetActive(false);
  loose.GetNode().GetComponent<LayoutElement>()->SetIgnoreLayout(true);
  // Sized by hand, because the group no longer does it; the last check shows that the group leaves
  // this size alone.
  loose.SetSizeDelta({1, 1});

  // Two weights of 1 share the 10. Counting all four children would give 2.5.
  EXPECT_FLOAT_EQ(a.GetRect().width(), 5.0f);
  EXPECT_FLOAT_EQ(Span(group, b, false).first, 5.0f);
  EXPECT_EQ(loose.GetRect().size, Vec2(1, 1));
}

TEST_F(LayoutGroupTest, AChangedLayoutElementShowsAtTheNextReadWithoutAFrame) {
  RectTransform& group = Group(false, 10);
  RectTransform& a = Child(group, {-1, -1, 1}, false, "A");
  Child(group, {-1, -1, 1}, false, "B");
  // This read makes the group lay itself out once, so the change below has to replace a finished
  // result and not just arrive before the first one.
  ASSERT_FLOAT_EQ(a.GetRect().width(), 5.0f);

  a.GetNode().GetComponent<LayoutElement>()->SetFlexibleWidth(4);
  // 10 * 4 / (4 + 1) = 8; with the group widened to 20 the same share gives 16.
  EXPECT_FLOAT_EQ(a.GetRect().width(), 8.0f);

  group.SetSizeDelta({20, 4});
  EXPECT_FLOAT_EQ(a.GetRect().width(), 16.0f);
}

TEST_F(LayoutGroupTest, ChildrenMovedAwayOrReorderedAreLaidOutAgainInTheFramesUiPass) {
  RectTransform& group = Group(false, 9);
  RectTransform& a = Child(group, {-1, -1, 1}, false, "A");
  RectTransform& b = Child(group, {-1, -1, 1}, false, "B");
  RectTransform& c = Child(group, {-1, -1, 1}, false, "C");
  ASSERT_FLOAT_EQ(a.GetRect().width(), 3.0f);

  c.GetNode().SetParent(nullptr, false);
  b.GetNode().SetAsFirstSibling();
  // Both changes were made on the scene nodes, not on a layout component, and the UI pass of this
  // frame is what picks them up. It has to run before the rects are read.
  StepFrame();

  // 9 / 2 with C gone. B now leads the row, so A starts where B ends, at 4.5.
  EXPECT_FLOAT_EQ(a.GetRect().width(), 4.5f);
  EXPECT_FLOAT_EQ(Span(group, b, false).first, 0.0f);
  EXPECT_FLOAT_EQ(Span(group, a, false).first, 4.5f);
}

TEST_F(LayoutGroupTest, ANestedGroupReportsItsChildrensSizesToTheGroupAbove) {
  RectTransform& outer = Group(false, 10);
  RectTransform& inner = Element("Inner", outer);
  // Inner gets no LayoutElement: the width it asks for comes from its own children, so they have
  // to be measured before the outer group can share its length.
  inner.GetNode().AddComponent<HorizontalLayoutGroup>().SetSpacing(1);
  Child(inner, {-1, 2, -1}, false, "Two");
  RectTransform& one = Child(inner, {-1, 1, -1}, false, "One");
  RectTransform& rest = Child(outer, {-1, -1, 1}, false, "Rest");

  EXPECT_FLOAT_EQ(inner.GetRect().width(), 4.0f);  // 2 + 1 spacing + 1
  // Nothing in Inner is flexible, so Rest receives the whole remainder, 10 - 4.
  EXPECT_FLOAT_EQ(rest.GetRect().width(), 6.0f);
  EXPECT_FLOAT_EQ(Span(inner, one, false).first, 3.0f);
}

}  // namespace
