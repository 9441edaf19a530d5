/*
 * Loads a small HUD from JSON scene text, steps one frame and checks the computed rectangles, the
 * image fields and where clicks land. The fixture's constructor registers the UI types and a
 * test-local counter first, because the text refers to both by type name. Button bindings in the
 * text call the counter's registered methods, so a click travels from screen point to button to
 * counter, where the test reads it back.
 */
#include <gtest/gtest.h>

#include "engine/data/LoadResult.h"
#include "engine/data/SceneLoader.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Button;
using engine::RectTransform;

// Target of both button bindings. Buy's binding names the node and the component, Sell's gives the
// node's name alone, and the counts show that both forms reach this object.
class Counter : public engine::Component {
 public:
  void Buy() { ++buys; }
  void Sell() { ++sells; }
  int buys = 0, sells = 0;
};

// The scene text finds the class and its methods by these strings, so a renamed string has to
// change in kScene too.
void RegisterCounter(engine::TypeRegistry& types) {
  types.ComponentClass<Counter>("UiSceneDataCounter").Method("Buy", &Counter::Buy).Method("Sell", &Counter::Sell);
}

// A bar along the bottom of the screen with two buttons sharing its width 1 : 3, bound to a counter; Buy
// fills the bar's height, Sell keeps its preferred height.
constexpr const char* kScene = R"({"nodes": [
  {"name": "Hud", "components": [{"type": "Canvas"}], "children": [
    {"name": "Bar", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 100]}},
      {"type": "HorizontalLayoutGroup", "fields": {"padding": {"left": 10, "right": 10}, "spacing": 10,
                                                   "childAlignment": "MiddleCenter"}}],
     "children": [
      {"name": "Buy", "components": [
        {"type": "RectTransform"},
        {"type": "LayoutElement", "fields": {"flexibleWidth": 1, "flexibleHeight": 1}},
        {"type": "ImageElement", "fields": {"color": "#FF8000", "type": "Filled", "fillAmount": 0.25}},
        {"type": "Button", "fields": {"bindings": [{"target": {"node": "Shop", "component": "UiSceneDataCounter"},
                                                    "method": "Buy"}]}}]},
      {"name": "Sell", "components": [
        {"type": "RectTransform"},
        {"type": "LayoutElement", "fields": {"flexibleWidth": 3, "preferredHeight": 60}},
        {"type": "ImageElement"},
        {"type": "Button", "fields": {"interactable": true,
                                      "bindings": [{"target": "Shop", "method": "Sell"}]}}]}]}]},
  {"name": "Shop", "components": [{"type": "UiSceneDataCounter"}]}
]})";

class SceneDataTest : public uitest::UiFixture {
 protected:
  SceneDataTest() {
    engine::TypeRegistry::Global().Use(&engine::RegisterUiTypes);
    engine::TypeRegistry::Global().Use(&RegisterCounter);
  }
};

TEST_F(SceneDataTest, ACanvasFromSceneDataLaysOutAndTakesClicks) {
  const engine::LoadResult result = engine::SceneLoader::LoadText(World(), kScene, "hud.json");
  ASSERT_TRUE(result) << result.Message();
  // Rectangles are read and clicks sent after this frame, once the layout group has placed its
  // children.
  StepFrame();

  engine::SceneNode* buyNode = World().FindByPath("Hud/Bar/Buy");
  ASSERT_NE(buyNode, nullptr);
  RectTransform& buy = *buyNode->GetComponent<RectTransform>();
  // 1000 wide, 10 padding on each side and 10 between: 970 shared 1 : 3.
  EXPECT_FLOAT_EQ(buy.GetRect().width(), 242.5f);
  // flexibleHeight 1 stretches Buy to the bar's 100, as there is no vertical padding.
  EXPECT_FLOAT_EQ(buy.GetRect().height(), 100.0f);
  EXPECT_FLOAT_EQ(buy.GetWorldCorners()[0].x, 10.0f);
  const auto* image = buyNode->GetComponent<engine::ImageElement>();
  EXPECT_EQ(image->type, engine::ImageElement::Type::Filled);
  EXPECT_FLOAT_EQ(image->GetFillAmount(), 0.25f);
  // The middle pair of #FF8000 is hex 80, which is 128 of 255.
  EXPECT_FLOAT_EQ(image->color.g, 128.0f / 255.0f);

  auto* counter = World().FindByPath("Shop")->GetComponent<Counter>();
  // Buy covers x 10 to 252.5 and y 0 to 100, so this click and the one at y 95 both hit it.
  EXPECT_TRUE(Ui().ClickAt({100, 50}));
  EXPECT_TRUE(Ui().ClickAt({100, 95}));
  // Sell starts at 262.5, after Buy and the spacing, and covers y 20 to 80.
  EXPECT_TRUE(Ui().ClickAt({600, 50}));
  EXPECT_FALSE(Ui().ClickAt({600, 90}));  // Sell is 60 high, centred in the bar
  // Above the 100 high bar, so no button is there to take it.
  EXPECT_FALSE(Ui().ClickAt({600, 150}));
  EXPECT_EQ(counter->buys, 2);
  EXPECT_EQ(counter->sells, 1);
}

}  // namespace
