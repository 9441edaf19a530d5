/*
 * Exercises buttons from two sides: Click() called directly, which runs the bindings and then the
 * onClick event, and screen points handed to the UI, which looks for the topmost graphic and the
 * button it belongs to. Bindings name their method by string, so the fixture's constructor
 * registers the probe's methods with the global type registry before a test clicks anything. Hit
 * tests and draw list rest on one order: canvases by sorting order and then scene order, siblings
 * in sequence, children over their parents.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/reflect/TypeRegistry.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Button;
using engine::CanvasGroup;
using engine::ImageElement;
using engine::RectTransform;
using engine::Vec2;

// Writes each call into one list, so a test can compare which methods ran and in what order. The
// signatures cover three kinds of target: no argument, an int that a binding cannot supply, and a
// component reference that it can.
class ClickProbe : public engine::Component {
 public:
  void Ping() { calls.push_back("Ping"); }
  void Pong() { calls.push_back("Pong"); }
  void Take(int) { calls.push_back("Take"); }
  void Greet(ClickProbe& other) { calls.push_back("Greet " + other.GetNode().GetName()); }
  std::vector<std::string> calls;
};

// A binding finds a method by the name given here, so a new probe method needs an entry too, or
// clicks will treat it as missing.
void RegisterProbe(engine::TypeRegistry& types) {
  types.ComponentClass<ClickProbe>("ButtonTestClickProbe")
      .Method("Ping", &ClickProbe::Ping)
      .Method("Pong", &ClickProbe::Pong)
      .Method("Take", &ClickProbe::Take)
      .Method("Greet", &ClickProbe::Greet);
}

class ButtonTest : public uitest::UiFixture {
 protected:
  // gtest builds a new fixture for each test, so Use() is handed the same function many times in
  // one process.
  ButtonTest() { engine::TypeRegistry::Global().Use(&RegisterProbe); }

  // A button with an image: `size` pixels, its lower left corner at `at` on the screen.
  Button& MakeButton(const std::string& name, Vec2 at, Vec2 size, engine::SceneNode* parent = nullptr) {
    // With both anchors and the pivot at {0, 0}, the anchored position is the lower left corner,
    // measured from the parent's lower left corner.
    RectTransform& rect = Element(name, parent);
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    // `at` is a screen point, so the parent's own corner is taken off: Child at {550, 150} in
    // Parent at {500, 100} is placed at {50, 50}. A parent passed in must have a RectTransform,
    // because the pointer is followed directly.
    rect.SetAnchoredPosition(
        at - (parent != nullptr ? Vec2(parent->GetComponent<RectTransform>()->GetWorldCorners()[0]) : Vec2(0)));
    rect.SetSizeDelta(size);
    rect.GetNode().AddComponent<ImageElement>();
    return rect.GetNode().AddComponent<Button>();
  }
  ImageElement& MakeImage(const std::string& name, Vec2 at, Vec2 size, engine::SceneNode* parent = nullptr) {
    RectTransform& rect = Element(name, parent);
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    // Unlike in MakeButton, `at` counts from the parent here: an icon at {10, 10} in a button at
    // {100, 100} starts at {110, 110} on the screen.
    rect.SetAnchoredPosition(at);
    rect.SetSizeDelta(size);
    return rect.GetNode().AddComponent<ImageElement>();
  }
};

TEST_F(ButtonTest, AClickRunsTheBindingsInOrderThenTheEvent) {
  Button& button = MakeButton("Buy", {0, 0}, {100, 50});
  auto& probe = CreateNode("Shop").AddComponent<ClickProbe>();
  // Listed against the order of registration, so the result shows that this list decides. The
  // second click shows that the first uses nothing up.
  button.bindings = {{&probe, "Pong"}, {&probe, "Ping"}};
  button.onClick.Subscribe([&] { probe.calls.push_back("event"); });

  EXPECT_TRUE(button.Click());
  EXPECT_TRUE(button.Click());

  EXPECT_EQ(probe.calls, (std::vector<std::string>{"Pong", "Ping", "event", "Pong", "Ping", "event"}));
}

TEST_F(ButtonTest, ABrokenBindingIsLoggedAndSkipped) {
  Button& button = MakeButton("Buy", {0, 0}, {100, 50});
  auto& probe = CreateNode("Shop").AddComponent<ClickProbe>();
  auto& gone = CreateNode("Gone").AddComponent<ClickProbe>();
  // Three kinds of failure come before the good binding: an unknown name, a parameter that cannot
  // be filled, and a component destroyed after the binding was made. Each costs one warning, and
  // Ping must still run.
  button.bindings = {{&probe, "Missing"}, {&probe, "Take"}, {&gone, "Ping"}, {&probe, "Ping"}};
  World().DestroyImmediate(gone.GetNode());

  EXPECT_TRUE(button.Click());

  EXPECT_EQ(probe.calls, std::vector<std::string>{"Ping"});
  EXPECT_EQ(Log().Count(engine::LogLevel::Warning), 3);
  EXPECT_TRUE(Log().Has("'Missing'"));
}

TEST_F(ButtonTest, ABindingPassesItsArgumentAndSkipsTheCallWhenTheArgumentIsGoneOrOfAnotherClass) {
  Button& button = MakeButton("Buy", {0, 0}, {100, 50});
  auto& probe = CreateNode("Shop").AddComponent<ClickProbe>();
  auto& guest = CreateNode("Guest").AddComponent<ClickProbe>();
  auto& gone = CreateNode("Gone").AddComponent<ClickProbe>();
  // An ImageElement held as a plain Component, so its class shows only at run time and the click
  // has to compare it with the ClickProbe that Greet takes.
  engine::Component& stranger = CreateNode("Stranger").AddComponent<ImageElement>();
  button.bindings = {{&probe, "Greet", &guest},
                     {&probe, "Greet", &gone},
                     {&probe, "Greet", &stranger},
                     {&probe, "Greet"},
                     {&probe, "Ping", &guest}};
  // Destroyed only after the bindings are made, so the second one names an argument that is gone
  // by the time of the click.
  World().DestroyImmediate(gone.GetNode());

  EXPECT_TRUE(button.Click());

  EXPECT_EQ(probe.calls, (std::vector<std::string>{"Greet Guest", "Ping"}))
      << "a no-argument method ignores an argument given to it";
  // One warning each for the destroyed argument, the one of another class and the one left out.
  // The surplus argument of Ping causes none.
  EXPECT_EQ(Log().Count(engine::LogLevel::Warning), 3);
  EXPECT_TRUE(Log().Has("'Stranger' is not what 'Greet' takes"));
}

struct InteractableCase {
  const char* name;
  bool interactable;
  bool groupInteractable;
  bool nodeActive;
  bool enabled;
  bool clicks;
  bool refused;  // the press reached a shown button that said no by its own flag
};

TEST_F(ButtonTest, ClicksHappenOnlyWhileTheButtonIsInteractable) {
  // Only one row expects a refusal: the button's own flag is off while node, component and group
  // all agree. With the flag off under a group that says no, or on an inactive node, the click
  // fails without onRefused.
  const InteractableCase cases[] = {
      {"interactable", true, true, true, true, true, false},
      {"flag off", false, true, true, true, false, true},
      {"a canvas group above says no", true, false, true, true, false, false},
      {"flag off under a group that says no", false, false, true, true, false, false},
      {"inactive node", true, true, false, true, false, false},
      {"flag off on an inactive node", false, true, false, true, false, false},
      {"disabled component", true, true, true, false, false, false},
  };
  for (const InteractableCase& c : cases) {
    // Each case gets a panel of its own. Earlier buttons stay at the same place, which does not
    // matter because Click() goes to the button itself and not through a screen point.
    RectTransform& panel = Element(std::string("Panel ") + c.name);
    auto& group = panel.GetNode().AddComponent<CanvasGroup>();
    Button& button = MakeButton("Button", {0, 0}, {10, 10}, &panel.GetNode());
    int events = 0;
    int refusals = 0;
    button.onClick.Subscribe([&] { ++events; });
    button.onRefused.Subscribe([&] { ++refusals; });
    button.interactable = c.interactable;
    group.interactable = c.groupInteractable;
    button.GetNode().SetActive(c.nodeActive);
    button.SetEnabled(c.enabled);

    EXPECT_EQ(button.Click(), c.clicks) << c.name;
    EXPECT_EQ(events, c.clicks ? 1 : 0) << c.name;
    EXPECT_EQ(refusals, c.refused ? 1 : 0) << c.name;
    EXPECT_EQ(button.IsInteractable(), c.clicks) << c.name;
  }
}

TEST_F(ButtonTest, TheTopmostButtonUnderThePointTakesTheClick) {
  Button& back = MakeButton("Back", {100, 100}, {200, 200});
  Button& front = MakeButton("Front", {150, 150}, {50, 50});  // a later sibling: drawn over Back
  Button& parent = MakeButton("Parent", {500, 100}, {200, 200});
  Button& child = MakeButton("Child", {550, 150}, {50, 50}, &parent.GetNode());

  // {160, 160} lies in Back, which spans 100 to 300, and in Front, which spans 150 to 200; {110,
  // 110} lies in Back alone.
  EXPECT_EQ(Ui().HitTest({160, 160}).button.Get(), &front);
  EXPECT_EQ(Ui().HitTest({110, 110}).button.Get(), &back);
  // A child is drawn after its parent and wins where they overlap. {510, 110} misses the child,
  // which starts at {550, 150}.
  EXPECT_EQ(Ui().HitTest({560, 160}).button.Get(), &child);
  EXPECT_EQ(Ui().HitTest({510, 110}).button.Get(), &parent);
  EXPECT_FALSE(Ui().HitTest({50, 50}));

  back.GetNode().SetAsLastSibling();
  EXPECT_EQ(Ui().HitTest({160, 160}).button.Get(), &back);

  int frontClicks = 0;
  front.onClick.Subscribe([&] { ++frontClicks; });
  // Moving Front to the end undoes the reordering above, so the same point now reaches it, this
  // time as a real click.
  front.GetNode().SetAsLastSibling();
  EXPECT_TRUE(Ui().ClickAt({160, 160}));
  EXPECT_EQ(frontClicks, 1);
}

TEST_F(ButtonTest, AGraphicInsideAButtonClicksThatButton) {
  Button& button = MakeButton("Buy", {100, 100}, {200, 100});
  ImageElement& icon = MakeImage("Icon", {10, 10}, {20, 20}, &button.GetNode());
  engine::UiHit hit = Ui().HitTest({115, 115});
  // The hit names both the graphic under the point and the button found above it, since Icon
  // carries no button itself.
  EXPECT_EQ(hit.graphic.Get(), &icon);
  EXPECT_EQ(hit.button.Get(), &button);
}

TEST_F(ButtonTest, GraphicsThatCatchPointsBlockTheButtonsBelowThemAndOthersLetThemThrough) {
  MakeButton("Hud", {0, 0}, {100, 100});
  // A popup canvas drawn over the HUD, with a full-screen backdrop.
  engine::SceneNode& popupNode = CreateNode("Popup");
  popupNode.AddComponent<engine::Canvas>().sortingOrder = 1;
  RectTransform& backdrop = Element("Backdrop", &popupNode);
  // Anchors in opposite corners with a size delta of 0 make the rect as large as its parent.
  backdrop.SetAnchors({0, 0}, {1, 1});
  backdrop.SetSizeDelta({0, 0});
  ImageElement& image = backdrop.GetNode().AddComponent<ImageElement>();

  engine::UiHit hit = Ui().HitTest({50, 50});
  EXPECT_EQ(hit.graphic.Get(), &image);
  // The backdrop belongs to no button but still takes the point, so the click ends there and does
  // not fall through to Hud.
  EXPECT_FALSE(hit.button);
  EXPECT_FALSE(Ui().ClickAt({50, 50}));

  image.raycastTarget = false;
  EXPECT_EQ(Ui().HitTest({50, 50}).button->GetNode().GetName(), "Hud");

  // Switched back on, so that the group alone has to let the point through.
  image.raycastTarget = true;
  popupNode.AddComponent<CanvasGroup>().blocksRaycasts = false;
  EXPECT_EQ(Ui().HitTest({50, 50}).button->GetNode().GetName(), "Hud");
}

TEST_F(ButtonTest, CanvasesStackBySortingOrderThenSceneOrder) {
  auto makeCanvas = [&](const std::string& name, int order) -> engine::SceneNode& {
    engine::SceneNode& node = CreateNode(name);
    node.AddComponent<engine::Canvas>().sortingOrder = order;
    MakeButton(name + " button", {0, 0}, {100, 100}, &node);
    return node;
  };
  engine::SceneNode& high = makeCanvas("High", 5);
  makeCanvas("Low", 0);
  engine::SceneNode& lateLow = makeCanvas("LateLow", 0);

  EXPECT_EQ(Ui().HitTest({50, 50}).button->GetNode().GetParent(), &high);
  // Now all three canvases have order 0 and the last in the scene wins: LateLow, until High is
  // moved behind it.
  high.GetComponent<engine::Canvas>()->sortingOrder = 0;
  EXPECT_EQ(Ui().HitTest({50, 50}).button->GetNode().GetParent(), &lateLow);
  high.SetAsLastSibling();
  EXPECT_EQ(Ui().HitTest({50, 50}).button->GetNode().GetParent(), &high);
}

TEST_F(ButtonTest, TheDrawListCarriesGroupAlphaAndTheDisabledTint) {
  RectTransform& panel = Element("Panel");
  panel.GetNode().AddComponent<CanvasGroup>().alpha = 0.5f;
  Button& button = MakeButton("Buy", {0, 0}, {10, 10}, &panel.GetNode());
  button.interactable = false;
  auto* image = button.GetNode().GetComponent<ImageElement>();
  image->color = {1.0f, 0.5f, 0.0f, 1.0f};

  std::vector<engine::UiDrawItem> items;
  Ui().CollectDrawList(items);

  // Panel has no graphic and adds no item. The assertion ends the test before items[0] could be
  // read from an empty list.
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].graphic, image);
  // Colours multiply: red is 1 * 0.78, green 0.5 * 0.78 = 0.39. Alpha takes 0.5 from the group and
  // another 0.5 from the disabled tint, which makes 0.25.
  EXPECT_NEAR(items[0].color.r, 0.78f, 1e-5f);
  EXPECT_NEAR(items[0].color.g, 0.39f, 1e-5f);
  EXPECT_NEAR(items[0].color.a, 0.25f, 1e-5f);
}

TEST_F(ButtonTest, TheDrawListRunsCanvasByCanvasParentsBeforeChildrenInSiblingOrder) {
  engine::SceneNode& popup = CreateNode("Popup");
  popup.AddComponent<engine::Canvas>().sortingOrder = 1;
  MakeImage("Backdrop", {0, 0}, {10, 10}, &popup);
  engine::SceneNode& card = MakeImage("Card", {0, 0}, {10, 10}).GetNode();
  MakeImage("Title", {0, 0}, {5, 5}, &card);
  MakeImage("Badge", {0, 0}, {5, 5}, &card);
  MakeImage("Footer", {0, 0}, {10, 10});
  // Child 1 is Badge, which now precedes Title although it was created later.
  card.GetChild(1).SetAsFirstSibling();

  std::vector<engine::UiDrawItem> items;
  Ui().CollectDrawList(items);

  std::vector<std::string> order;
  for (const auto& item : items) order.push_back(item.graphic->GetNode().GetName());
  // Card's children come before its sibling Footer. Popup was created first, but its sorting order
  // of 1 puts it last, on top of the rest.
  EXPECT_EQ(order, (std::vector<std::string>{"Card", "Badge", "Title", "Footer", "Backdrop"}));
}

}  // namespace
