// The catch-up screen's layout: everything on the screen and inside the panel, and the Skip button's hit box.
#include "app/frontend/CatchUpScreen.h"

#include <gtest/gtest.h>

namespace isles {
namespace {

// Edges may touch: the comparisons are inclusive, so a rectangle counts as inside itself.
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
  return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max().x <= outer.max().x &&
         inner.max().y <= outer.max().y;
}

struct ScreenCase {
  int width, height;
  float scale;
};

class CatchUpLayout : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(CatchUpLayout, KeepsTheLineTheBarAndTheButtonInsideThePanelOnTheScreen) {
  const ScreenCase c = GetParam();
  const CatchUpScreen screen = CatchUpScreen::For(c.width, c.height, c.scale);
  const engine::Rect whole{engine::Vec2(0.0f),
                           engine::Vec2(static_cast<float>(c.width), static_cast<float>(c.height))};
  EXPECT_TRUE(Inside(screen.panel, whole));
  // The size checks matter because a rectangle of zero size could still pass as inside the panel.
  for (const engine::Rect& part : {screen.text, screen.bar, screen.skip}) {
    EXPECT_TRUE(Inside(part, screen.panel));
    EXPECT_GT(part.width(), 0.0f);
    EXPECT_GT(part.height(), 0.0f);
  }
  // Top to bottom: the line, the bar, the button; none overlapping.
  EXPECT_GE(screen.text.min.y, screen.bar.max().y);
  // y grows upwards, so the upper part's min.y has to be at or above the lower part's max().y.
  EXPECT_GE(screen.bar.min.y, screen.skip.max().y);
  EXPECT_GT(screen.fontSize, 0.0f);
}

// The last case is the tightest: 320 pixels at scale 2 leave 160 per unit of scale, against 240
// for the 240 x 320 screen and 540 for the first two.
INSTANTIATE_TEST_SUITE_P(Screens, CatchUpLayout,
                         ::testing::Values(ScreenCase{540, 960, 1.0f}, ScreenCase{1080, 1920, 2.0f},
                                           ScreenCase{1920, 1080, 1.0f}, ScreenCase{240, 320, 1.0f},
                                           ScreenCase{320, 480, 2.0f}));

TEST(CatchUpSkip, IsHitOnTheButtonOnly) {
  const CatchUpScreen screen = CatchUpScreen::For(540, 960, 1.0f);
  EXPECT_TRUE(screen.HitsSkip(screen.skip.center()));
  // The lower left corner belongs to the button, while one unit beyond it on both axes is already
  // a miss.
  EXPECT_TRUE(screen.HitsSkip(screen.skip.min));
  // The bar lies in the same panel, so this shows that the panel as a whole does not skip.
  EXPECT_FALSE(screen.HitsSkip(screen.bar.center()));
  EXPECT_FALSE(screen.HitsSkip(screen.skip.min - engine::Vec2(1.0f)));
  EXPECT_FALSE(screen.HitsSkip(engine::Vec2(5.0f, 5.0f)));
}

}  // namespace
}  // namespace isles
