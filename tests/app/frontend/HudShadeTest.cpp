/*
 * Checks that a world-space sign fades out as its label comes near a panel of the overlay HUD.
 * SignAlphaAt drives most tests: it moves the sign, steps a frame, collects the UI draw list, lets
 * HudShade::Begin find the panels in it, and then asks for the alpha of the sign's own stretch of
 * that list. Begin has to run first, since both the panels and the projection come from it.
 */
#include "app/frontend/HudShade.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/camera/Screen.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/ui/Ui.h"
#include "tests/kit/WorldFixture.h"

namespace {

using engine::Vec2;
using isles::HudShade;

constexpr float kWidth = 1000.0f;
constexpr float kHeight = 500.0f;

// A 1000 x 500 screen with the HUD's overlay canvas (a 200 x 100 panel in the top left corner, an icon inside
// it, an invisible catcher over the whole right half) and a world canvas with a label and a disc. The world
// is seen through an orthographic camera that maps world x, y straight to pixels.
class HudShadeTest : public testkit::WorldFixture {
 protected:
  HudShadeTest() {
    World().GetSystem<engine::UiSystem>().SetScreenSize({kWidth, kHeight});
    engine::SceneNode& hud = CreateNode("Hud");
    hud.AddComponent<engine::Canvas>();
    // y counts from the bottom, so the panel covers 400 to 500 and touches the top edge of the
    // screen.
    Image("Panel", hud, {0, kHeight - 100}, {200, 100}, 0.35f);
    Image("Icon", *hud.FindChild("Panel"), {10, 10}, {50, 50}, 1.0f);
    Image("Catcher", hud, {500, 0}, {500, kHeight}, 0.0f);

    sign = &CreateNode("Sign");
    sign->AddComponent<engine::RectTransform>().SetSizeDelta({100, 40});
    sign->AddComponent<engine::Canvas>().renderMode = engine::Canvas::RenderMode::WorldSpace;
    Image("Disc", *sign, {0, 0}, {100, 40}, 0.55f);
    label = &Element("Amount", *sign, {0, 0}, {100, 40}).GetNode().AddComponent<engine::TextLabel>();
    label->text = "100";
  }
  // Screen is reached without an instance, so its values are put back to the defaults here and
  // cannot carry over into the next test.
  ~HudShadeTest() override { engine::Screen::ResetToDefaults(); }

  // With anchors and pivot at (0, 0), `at` is the offset of the element's lower left corner from
  // that of its parent.
  engine::RectTransform& Element(const std::string& name, engine::SceneNode& parent, Vec2 at, Vec2 size) {
    auto& rect = CreateNode(name, &parent).AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition(at);
    rect.SetSizeDelta(size);
    return rect;
  }
  void Image(const std::string& name, engine::SceneNode& parent, Vec2 at, Vec2 size, float alpha) {
    auto& image = Element(name, parent, at, size).GetNode().AddComponent<engine::ImageElement>();
    image.color.a = alpha;
  }

  // The shade of the sign with its centre at the pixel `centre`, after a frame's draw list.
  float SignAlphaAt(Vec2 centre) {
    // The projection below maps world units to pixels, so the pixel centre serves directly as the
    // world position.
    sign->SetPosition({centre.x, centre.y, 0.0f});
    StepFrame();
    items.clear();
    World().GetSystem<engine::UiSystem>().CollectDrawList(items);
    shade.Begin(items, glm::ortho(0.0f, kWidth, 0.0f, kHeight, -100.0f, 100.0f), {kWidth, kHeight});
    // `first` starts past the end and `last` at 0, so a list without the sign leaves an empty
    // range, which the check after the loop catches. Otherwise [first, last) runs from the sign's
    // first item to its last.
    std::size_t first = items.size(), last = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (items[i].canvas != sign->GetComponent<engine::Canvas>()) continue;
      first = std::min(first, i);
      last = i + 1;
    }
    // A sign missing from the list has no alpha to judge, so the test stops here instead of
    // comparing a meaningless number.
    if (first >= last) throw std::runtime_error("the sign was not drawn");
    return shade.CanvasAlpha(items, first, last);
  }

  engine::SceneNode* sign = nullptr;
  engine::TextLabel* label = nullptr;
  std::vector<engine::UiDrawItem> items;
  HudShade shade;
};

TEST_F(HudShadeTest, OnlyTheVisibleTopLevelGraphicsOfTheOverlayArePanels) {
  // Called for its side effect: it fills the draw list and runs Begin. The returned alpha does not
  // matter here.
  SignAlphaAt({300, 200});
  ASSERT_EQ(shade.Panels().size(), 1u)
      << "the icon lies on the panel, the catcher is not drawn, the disc is in the world";
  EXPECT_EQ(shade.Panels()[0].min, Vec2(0, kHeight - 100));
  EXPECT_EQ(shade.Panels()[0].max, Vec2(200, kHeight));
}

TEST_F(HudShadeTest, ASignFadesAsItsLabelNearsAPanelAndIsGoneOnIt) {
  const float margin = HudShade::kMarginFraction * kHeight;  // 15 px
  struct Case {
    const char* where;
    Vec2 centre;  // the label is 100 x 40 around it
    float low, high;
  };
  // The label reaches 20 above its centre and the panel's lower edge is at 400. A centre at 400 -
  // 20 - 15 = 365 thus leaves a gap of the full margin, and 372.5 leaves half of it. The diagonal
  // case has a gap of 7.5 on both axes, about 10.6 in a straight line, so its range is wide enough
  // for either way of measuring.
  const Case cases[] = {
      {"far below the panel", {100, 200}, 1.0f, 1.0f},
      {"a margin under it", {100, kHeight - 100 - 20 - margin}, 1.0f, 1.0f},
      {"half a margin under it", {100, kHeight - 100 - 20 - margin / 2}, 0.4f, 0.6f},
      {"touching it", {100, kHeight - 100 - 20}, 0.0f, 0.0f},
      {"under it", {100, kHeight - 50}, 0.0f, 0.0f},
      {"beside it, past the corner", {250 + margin, kHeight - 50}, 1.0f, 1.0f},
      {"diagonally off the corner", {250 + margin / 2, kHeight - 100 - 20 - margin / 2}, 0.4f, 1.0f},
  };
  for (const Case& c : cases) {
    const float alpha = SignAlphaAt(c.centre);
    EXPECT_GE(alpha, c.low - 1e-4f) << c.where;
    EXPECT_LE(alpha, c.high + 1e-4f) << c.where;
  }
}

TEST_F(HudShadeTest, ACanvasWithoutWordsOrBehindTheCameraNeverFades) {
  // At this same spot the sign with its text has alpha 0, so the 1 can only come from the missing
  // words.
  label->text.clear();
  EXPECT_EQ(SignAlphaAt({100, kHeight - 50}), 1.0f) << "an empty label is no label";
  label->text = "100";

  engine::UiDrawItem behind;
  behind.corners = {engine::Vec3(0, 0, 1), engine::Vec3(0, 1, 1), engine::Vec3(1, 1, 1), engine::Vec3(1, 0, 1)};
  // No view matrix is applied, so the camera sits at the origin. The corners at z = 1 get a
  // negative w, and dividing by it would throw them mirrored back onto the screen; ScreenBox has
  // to refuse them instead.
  shade.Begin({}, glm::perspective(1.0f, 2.0f, 0.1f, 100.0f), {kWidth, kHeight});
  HudShade::Box box;
  EXPECT_FALSE(shade.ScreenBox(behind, box)) << "the camera looks down -z; +z is behind it";
}

}  // namespace
