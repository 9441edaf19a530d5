/*
 * Checks how isles::FitSignPanel sizes a row of badges and the panel behind it. Each table entry
 * gets its own panel and row, with some badges switched off, and is compared with the expected
 * sizes. The layout is then rebuilt and the visible badges are checked to lie on the panel.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/construction/SignPanel.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::RectTransform;
using engine::Vec2;

// A product sign's panel: a row of badges 110 x 150, 8 apart, centred over a backing panel.
constexpr float kSpacing = 8.0f;
const Vec2 kBadge{110.0f, 150.0f};
const Vec2 kMargin{12.0f, 12.0f};
const Vec2 kMinimum{250.0f, 250.0f};

struct PanelCase {
  const char* name;
  int badges;
  int hidden;  // of those, switched off (a requirement already paid)
  Vec2 badge;
  Vec2 expectedRows;
  Vec2 expectedPanel;
};

// The row is n badge widths plus n - 1 gaps, and the panel adds 12 on each side but never drops
// below 250. Four badges give 4 * 110 + 3 * 8 = 464, and 464 + 24 = 488; two give 228 + 24 = 252,
// just over the minimum. Height works alike: 150 + 24 stays at 250, while 260 + 24 = 284.
const PanelCase kPanels[] = {
    {"one badge sits on the minimum plate", 1, 0, kBadge, {110, 150}, {250, 250}},
    {"two badges still fit the minimum width", 2, 0, kBadge, {228, 150}, {252, 250}},
    {"money and three products widen the panel", 4, 0, kBadge, {464, 150}, {488, 250}},
    {"a paid requirement's badge no longer counts", 4, 1, kBadge, {346, 150}, {370, 250}},
    {"nothing left to show: the minimum plate", 2, 2, kBadge, {0, 0}, {250, 250}},
    {"tall badges make the panel taller", 3, 0, {110, 260}, {346, 260}, {370, 284}},
};

class SignPanelTest : public uitest::UiFixture {};

TEST_F(SignPanelTest, ThePanelFitsTheBadgesItHolds) {
  for (const PanelCase& c : kPanels) {
    SCOPED_TRACE(c.name);
    RectTransform& panel = Element(std::string("Bg ") + c.name);
    panel.SetSizeDelta(kMinimum);
    RectTransform& rows = Element(std::string("Rows ") + c.name);
    // No case expects a width of 240, so a row left untouched fails.
    rows.SetSizeDelta({240, 150});
    auto& layout = rows.GetNode().AddComponent<engine::HorizontalLayoutGroup>();
    layout.SetSpacing(kSpacing);
    layout.SetChildAlignment(engine::Alignment::MiddleCenter);
    // The badges keep their own sizes, which the expected totals are made of.
    layout.SetChildControlWidth(false);
    layout.SetChildControlHeight(false);
    std::vector<RectTransform*> badges;
    for (int i = 0; i < c.badges; ++i) {
      RectTransform& badge = Element("Badge" + std::to_string(i), rows);
      badge.SetSizeDelta(c.badge);
      // Switches off the last ones: with 4 badges and 1 hidden, only index 3.
      if (i >= c.badges - c.hidden) badge.GetNode().SetActive(false);
      badges.push_back(&badge);
    }

    const isles::SignPanelSize size = isles::FitSignPanel(layout, &panel, kMargin, kMinimum);
    EXPECT_FLOAT_EQ(size.rows.x, c.expectedRows.x);
    EXPECT_FLOAT_EQ(size.rows.y, c.expectedRows.y);
    EXPECT_EQ(rows.GetSizeDelta(), c.expectedRows);
    EXPECT_EQ(panel.GetSizeDelta(), c.expectedPanel);

    // Every badge still shown lies on the panel, the margin clear of its edges.
    const engine::Rect plate = panel.GetRect();
    // Places the badges for the new row size before their rectangles are read.
    layout.Rebuild();
    for (RectTransform* badge : badges) {
      if (!badge->GetNode().IsActiveSelf()) continue;
      const engine::Rect r = badge->GetRectInParent();
      // Only the sides are held to the margin; top and bottom need just stay within the plate. The
      // 1e-3 absorbs float rounding.
      EXPECT_GE(r.min.x, plate.min.x + kMargin.x - 1e-3f) << badge->GetNode().GetName();
      EXPECT_LE(r.max().x, plate.max().x - kMargin.x + 1e-3f) << badge->GetNode().GetName();
      EXPECT_GE(r.min.y, plate.min.y - 1e-3f) << badge->GetNode().GetName();
      EXPECT_LE(r.max().y, plate.max().y + 1e-3f) << badge->GetNode().GetName();
    }
  }
}

}  // namespace
