/*
 * Drives the upgrades popup and its trigger zone as a player would: it opens the popup, clicks the
 * row buttons, and then checks the balance, the saved levels and the visible row parts. The popup
 * and its rows are instantiated from JSON templates that the fixture provides, so button bindings
 * and node references are exercised too. UpgradesPopupTest opens popups and looks up row parts,
 * and UpgradeZoneTest adds zones and tagged colliders on top. The tests share the static popup
 * instance and the current game's money, and a popup has to finish sliding in before its buttons
 * respond.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/input/Haptics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "framework/core/CurrentGame.h"
#include "framework/upgrades/UpgradePopupInteractor.h"
#include "framework/upgrades/UpgradeTypes.h"
#include "framework/upgrades/Upgrader.h"
#include "framework/upgrades/UpgradesPopup.h"
#include "tests/kit/SceneJson.h"
#include "tests/kit/WorldFixture.h"

namespace {

// Serves both as the resource key of the template and as the path given to Show, and the opened
// node is expected to carry it as its name.
constexpr const char* kPopupPath = "templates/test/UpgradesPopup";

// A row whose buttons call the row's purchases; NORMAL shows both buy buttons, FREE the free button, MAX a
// badge. The reward button also shows in FREE, so hiding it for a -1 price is visible there too.
void ProvideTemplates() {
  // References such as "Row/Buy" are paths from the template's root, so renaming a child means
  // changing the fields, the state list and the part names used in the tests. The price labels sit
  // inside their buttons and therefore disappear with them. Each button is bound to its own
  // handler, so a Click in a test runs the row's real purchase code.
  testkit::ProvideResourceJson("templates/test/UpgradeRow", R"({"name": "Row",
      "components": [{"type": "RectTransform"}, {"type": "UpgradesPopupItem", "fields": {
        "titleText": "Row/Title", "infoTitleText": "Row/Info", "orangeText": "Row/Buy/Orange",
        "greenText": "Row/Reward/Green", "iconImage": "Row/Icon", "buyButton": "Row/Buy",
        "rewardedBuyButton": "Row/Reward",
        "objectStateDefinitions": [{"state": "NORMAL", "relatedObject": "Row/Buy"},
                                   {"state": "NORMAL", "relatedObject": "Row/Reward"},
                                   {"state": "FREE", "relatedObject": "Row/Reward"},
                                   {"state": "FREE", "relatedObject": "Row/Free"},
                                   {"state": "MAX", "relatedObject": "Row/Max"}]}}],
      "children": [
        {"name": "Title", "components": [{"type": "RectTransform"}, {"type": "TextLabel"}]},
        {"name": "Info", "components": [{"type": "RectTransform"}, {"type": "TextLabel"}]},
        {"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "ImageElement"}]},
        {"name": "Buy", "components": [{"type": "RectTransform"}, {"type": "Button", "fields": {"bindings":
            [{"target": {"node": "Row", "component": "UpgradesPopupItem"}, "method": "onOrangeButtonClick"}]}}],
         "children": [{"name": "Orange", "components": [{"type": "RectTransform"}, {"type": "TextLabel"}]}]},
        {"name": "Reward", "components": [{"type": "RectTransform"}, {"type": "Button", "fields": {"bindings":
            [{"target": {"node": "Row", "component": "UpgradesPopupItem"}, "method": "onGreenRewardedButtonClick"}]}}],
         "children": [{"name": "Green", "components": [{"type": "RectTransform"}, {"type": "TextLabel"}]}]},
        {"name": "Free", "components": [{"type": "RectTransform"}, {"type": "Button", "fields": {"bindings":
            [{"target": {"node": "Row", "component": "UpgradesPopupItem"}, "method": "onFreeButtonClick"}]}}]},
        {"name": "Max", "components": [{"type": "RectTransform"}]}]})");
  // The popup finds its row template by the path provided above. Rows are placed under Contents,
  // while Inside is the panel whose position is checked once the slide is over.
  testkit::ProvideResourceJson(kPopupPath, R"({"name": "Popup",
      "components": [{"type": "RectTransform"}, {"type": "UpgradesPopup", "fields": {
        "insideRect": "Popup/Inside", "contents": "Popup/Inside/Contents",
        "upgradesPopupItemPrefab": "templates/test/UpgradeRow"}}],
      "children": [{"name": "Inside", "components": [{"type": "RectTransform"}],
                    "children": [{"name": "Contents", "components": [{"type": "RectTransform"}]}]}]})");
}

// The number of infos is the item's maximum level, and each entry holds a title, an icon, a price
// and a reward price. methodConfig keeps its default, as these tests look at money, levels and
// display rather than at calls to components.
isles::UpgradeItem Item(std::string id, std::vector<isles::UpgradeItemInfo> infos) {
  isles::UpgradeItem item;
  item.id = std::move(id);
  item.title = "Title " + item.id;
  item.icon = "icon_" + item.id;
  item.infos = std::move(infos);
  return item;
}

class UpgradesPopupTest : public testkit::WorldFixture {
 protected:
  UpgradesPopupTest() {
    // The templates name their components by type string, so the types have to be registered
    // before a template is instantiated.
    engine::TypeRegistry::Global().Use(&isles::RegisterUpgradeTypes);
    ProvideTemplates();
  }

  isles::Upgrader& MakeUpgrader(std::vector<isles::UpgradeItem> items) {
    auto& upgrader = CreateNode("Upgrader").AddComponent<isles::Upgrader>();
    upgrader.upgrades = std::move(items);
    // Gives the upgrader its first frame. A test that wants a level already bought has to save it
    // before calling this method.
    StepFrame();
    return upgrader;
  }

  // The popup, settled in place: its buttons answer only then.
  isles::UpgradesPopup& Open(isles::Upgrader& upgrader) {
    isles::UpgradesPopup::Show(&upgrader, kPopupPath);
    // gtest's ASSERT macros return without a value and so need a void function. Throwing ends the
    // test here instead of letting it go on with no popup.
    if (!isles::UpgradesPopup::instance) throw std::runtime_error("the popup did not open");
    // The small margin on top of the slide time makes sure that the last step of the slide is
    // past.
    StepSeconds(isles::UpgradesPopup::kSlideSeconds + 0.05);
    return *isles::UpgradesPopup::instance;
  }

  // Searches the row's direct children by name. A bad row index or a misspelt part throws, so it
  // cannot pass for a hidden part.
  static engine::SceneNode& Part(isles::UpgradesPopup& popup, std::size_t row, const char* name) {
    engine::SceneNode& node = popup.items.at(row)->GetNode();
    for (std::size_t i = 0; i < node.GetChildCount(); ++i)
      if (node.GetChild(i).GetName() == name) return node.GetChild(i);
    throw std::runtime_error(std::string("no row part ") + name);
  }
  static bool Shown(isles::UpgradesPopup& popup, std::size_t row, const char* name) {
    // Reads the part's own active flag, so the state of its parents plays no role.
    return Part(popup, row, name).IsActiveSelf();
  }
  static std::string Text(isles::UpgradesPopup& popup, std::size_t row, const char* name) {
    // The label may sit on the part itself, as for Title, or on a child, as for Buy and Reward.
    // The part must have one, since the result is not checked for null.
    return Part(popup, row, name).GetComponentInChildren<engine::TextLabel>(true)->text;
  }
  static engine::Button& ButtonOf(isles::UpgradesPopup& popup, std::size_t row, const char* name) {
    // Meant for Buy, Reward and Free, the parts that carry a Button; the others would give a null
    // pointer here.
    return *Part(popup, row, name).GetComponent<engine::Button>();
  }
};

TEST_F(UpgradesPopupTest, OpensAtTheSceneRootOnTopNamedAfterItsPathWithOneRowPerItem) {
  CreateNode("Other");
  isles::Upgrader& upgrader = MakeUpgrader({Item("a", {{"A1", "", 10, 20}}), Item("b", {{"B1", "", 10, 20}})});
  isles::UpgradesPopup& popup = Open(upgrader);
  EXPECT_EQ(popup.GetNode().GetName(), kPopupPath);
  EXPECT_EQ(popup.GetNode().GetParent(), nullptr);
  EXPECT_EQ(popup.GetNode().GetSiblingIndex(), 2u);  // after "Other" and "Upgrader": drawn on top
  EXPECT_EQ(World().GetSystem<engine::Haptics>().LightTapCount(), 1);
  ASSERT_EQ(popup.items.size(), 2u);
  EXPECT_EQ(popup.items[1]->GetNode().GetParent(), popup.contents.Get());
  EXPECT_EQ(Text(popup, 0, "Title"), "Title a");
  EXPECT_EQ(Text(popup, 1, "Info"), "B1");

  // Well after the slide has ended, the panel must still rest at its final position.
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(popup.insideRect->GetAnchoredPosition().y, 0.0f);
}

TEST_F(UpgradesPopupTest, RowsShowTheNodesOfTheirStateWithPricesOnlyWhenTheyCost) {
  // The balance lies between the two prices of the first item: 15 covers the buy price of 10 but
  // not the reward price of 20, so one button is enabled and the other is not.
  isles::CurrentGame::SetMoney(15);
  // The item "max" has a single entry, so a saved level of 1 already puts it at its maximum.
  Prefs().SetInt("max_upgrade_level", 1);
  isles::Upgrader& upgrader = MakeUpgrader({Item("normal", {{"N", "", 10, 20}}), Item("free", {{"F", "", 0, 5}}),
                                            Item("max", {{"M", "", 10, 20}}), Item("noReward", {{"R", "", 0, -1}})});
  isles::UpgradesPopup& popup = Open(upgrader);

  EXPECT_TRUE(Shown(popup, 0, "Buy") && Shown(popup, 0, "Reward"));
  EXPECT_FALSE(Shown(popup, 0, "Free") || Shown(popup, 0, "Max"));
  EXPECT_EQ(Text(popup, 0, "Buy"), "10");
  EXPECT_EQ(Text(popup, 0, "Reward"), "20");
  EXPECT_TRUE(ButtonOf(popup, 0, "Buy").interactable);
  EXPECT_FALSE(ButtonOf(popup, 0, "Reward").interactable);

  EXPECT_TRUE(Shown(popup, 1, "Free") && Shown(popup, 1, "Reward"));
  EXPECT_FALSE(Shown(popup, 1, "Buy") || Shown(popup, 1, "Max"));
  // The reward button is visible in the FREE state, but its price of 5 is not printed.
  EXPECT_EQ(Text(popup, 1, "Reward"), "");

  EXPECT_TRUE(Shown(popup, 2, "Max"));
  EXPECT_FALSE(Shown(popup, 2, "Buy") || Shown(popup, 2, "Reward") || Shown(popup, 2, "Free"));
  // At the maximum level there is no current entry, so the info text is blank.
  EXPECT_EQ(Text(popup, 2, "Info"), "");

  EXPECT_TRUE(Shown(popup, 3, "Free"));
  EXPECT_FALSE(Shown(popup, 3, "Reward"));  // a -1 reward price hides it though FREE lists it
}

TEST_F(UpgradesPopupTest, BuyingPaysRaisesTheLevelAndRefreshesEveryRow) {
  // Both rows can be afforded at first. Buying "a" for 20 leaves 10, which is below the 15 that
  // "b" costs, so the second row has to change although it was not clicked.
  isles::CurrentGame::SetMoney(30);
  isles::Upgrader& upgrader =
      MakeUpgrader({Item("a", {{"A1", "", 20, 25}, {"A2", "icon_a2", 0, 5}}), Item("b", {{"B1", "", 15, 40}})});
  isles::UpgradesPopup& popup = Open(upgrader);
  ASSERT_TRUE(ButtonOf(popup, 1, "Buy").interactable);

  ASSERT_TRUE(ButtonOf(popup, 0, "Buy").Click());
  EXPECT_EQ(isles::CurrentGame::money(), 10);
  EXPECT_EQ(Prefs().GetInt("a_upgrade_level", 0), 1);
  // The second entry of "a" has price 0, so the row moves from NORMAL to FREE after the first
  // purchase.
  EXPECT_TRUE(Shown(popup, 0, "Free"));
  EXPECT_EQ(Text(popup, 0, "Info"), "A2");
  EXPECT_FALSE(ButtonOf(popup, 1, "Buy").interactable);  // the other row saw the new balance
  // A click on a disabled button reports false and must leave the balance at 10.
  EXPECT_FALSE(ButtonOf(popup, 1, "Buy").Click());
  EXPECT_EQ(isles::CurrentGame::money(), 10);

  // The free step costs nothing and raises the level to 2. That equals the number of entries, so
  // the row ends in MAX.
  ASSERT_TRUE(ButtonOf(popup, 0, "Free").Click());
  EXPECT_EQ(isles::CurrentGame::money(), 10);
  EXPECT_EQ(Prefs().GetInt("a_upgrade_level", 0), 2);
  EXPECT_TRUE(Shown(popup, 0, "Max"));
}

TEST_F(UpgradesPopupTest, TheRewardPathPaysTheRewardPrice) {
  isles::CurrentGame::SetMoney(30);
  // The normal price of 100 is beyond the balance of 30, so the purchase can succeed only at the
  // reward price of 25, leaving 5.
  isles::Upgrader& upgrader = MakeUpgrader({Item("a", {{"A1", "", 100, 25}})});
  isles::UpgradesPopup& popup = Open(upgrader);
  ASSERT_TRUE(ButtonOf(popup, 0, "Reward").Click());
  EXPECT_EQ(isles::CurrentGame::money(), 5);
  EXPECT_EQ(Prefs().GetInt("a_upgrade_level", 0), 1);
}

class UpgradeZoneTest : public UpgradesPopupTest {
 protected:
  isles::UpgradePopupInteractor& MakeZone(isles::Upgrader& upgrader) {
    // The zone is made a child of the upgrader and gets no explicit reference to it; the first
    // test below checks that it has found its upgrader after a frame.
    auto& zone = CreateNode("Zone", &upgrader.GetNode()).AddComponent<isles::UpgradePopupInteractor>();
    zone.resourcePath = kPopupPath;
    return zone;
  }
  // The tag is what separates the player from other visitors. The tests pass the collider straight
  // to the trigger methods, so no physical overlap is needed.
  engine::Collider& MakeCollider(const char* tag) {
    engine::SceneNode& node = CreateNode(tag);
    node.SetTag(tag);
    return node.AddComponent<engine::SphereCollider>();
  }
};

TEST_F(UpgradeZoneTest, EnteringTwiceOpensOnceAndOnlyThePlayerOpens) {
  isles::Upgrader& upgrader = MakeUpgrader({Item("a", {{"A1", "", 10, 20}})});
  isles::UpgradePopupInteractor& zone = MakeZone(upgrader);
  engine::Collider& player = MakeCollider("Player");
  engine::Collider& other = MakeCollider("Untagged");
  StepFrame();
  ASSERT_EQ(zone.upgrader.Get(), &upgrader);

  // The other collider goes first, while no popup is open, so an empty instance shows that its
  // entry was ignored.
  zone.OnTriggerEnter(other);
  EXPECT_FALSE(isles::UpgradesPopup::instance);
  zone.OnTriggerEnter(player);
  isles::UpgradesPopup* first = isles::UpgradesPopup::instance.Get();
  ASSERT_NE(first, nullptr);
  zone.OnTriggerEnter(player);
  EXPECT_EQ(isles::UpgradesPopup::instance.Get(), first);
  // Comparing the instance alone would miss a second popup that was created without replacing it,
  // so the whole world is searched.
  std::vector<isles::UpgradesPopup*> popups;
  World().FindComponents(popups, true);
  EXPECT_EQ(popups.size(), 1u);
}

TEST_F(UpgradeZoneTest, LeavingSlidesThePopupOutAndNothingOpensUntilItIsGone) {
  isles::Upgrader& upgrader = MakeUpgrader({Item("a", {{"A1", "", 10, 20}})});
  isles::UpgradePopupInteractor& zone = MakeZone(upgrader);
  // This zone has not opened anything itself, so what holds it back below is the popup that is
  // still closing.
  isles::UpgradePopupInteractor& second = MakeZone(upgrader);
  engine::Collider& player = MakeCollider("Player");
  StepFrame();

  zone.OnTriggerEnter(player);
  // This reference is kept to tell the same popup from a new one, and it turns empty once the
  // popup is destroyed.
  engine::Ref<isles::UpgradesPopup> popup = isles::UpgradesPopup::instance;
  zone.OnTriggerExit(player);
  // The zone is ready again as soon as the player leaves, even though the popup is still on its
  // way out.
  EXPECT_TRUE(zone.canOpen);
  StepFrame();
  EXPECT_EQ(isles::UpgradesPopup::instance.Get(), popup.Get());  // still closing
  second.OnTriggerEnter(player);
  EXPECT_EQ(isles::UpgradesPopup::instance.Get(), popup.Get());

  // Long enough for the slide out to finish, after which both the static instance and the kept
  // reference must be empty.
  StepSeconds(0.5);
  EXPECT_FALSE(isles::UpgradesPopup::instance);
  EXPECT_FALSE(popup);
}

TEST_F(UpgradeZoneTest, ADisabledZoneOpensNothing) {
  isles::Upgrader& upgrader = MakeUpgrader({Item("a", {{"A1", "", 10, 20}})});
  isles::UpgradePopupInteractor& zone = MakeZone(upgrader);
  zone.disable = true;
  engine::Collider& player = MakeCollider("Player");
  StepFrame();
  zone.OnTriggerEnter(player);
  EXPECT_FALSE(isles::UpgradesPopup::instance);
  // A refused entry must not use up the zone's readiness to open.
  EXPECT_TRUE(zone.canOpen);
}

}  // namespace
