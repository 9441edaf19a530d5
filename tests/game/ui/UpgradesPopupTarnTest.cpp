/*
 * Checks the upgrades popup, its rows and the zone that opens it. An Upgrader holds the items,
 * each with one info entry per level; the popup makes a row per item, and the row reads the stored
 * level, the balance and the tickets to decide which buttons, prices and stars to show. The tests
 * open the popup through Show, wait for it to slide in because the buttons do not answer before
 * that, then click and compare money, levels, sounds, haptics and analytics events. The zone tests
 * drive the trigger callbacks by hand with a joystick held or released.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/input/Haptics.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "framework/core/CurrentGame.h"
#include "framework/core/Lazy.h"
#include "framework/upgrades/Upgrader.h"
#include "game/ui/AudioManager.h"
#include "game/ui/UpgradePopupInteractorTarn.h"
#include "game/ui/UpgradesPopupItemTarn.h"
#include "game/ui/UpgradesPopupTarn.h"
#include "services/LocalPublisherBackend.h"
#include "services/PublisherServices.h"
#include "tests/game/ui/UiTestScene.h"

namespace {

using isles::UpgradesPopupItemTarn;
using isles::UpgradesPopupTarn;

// Serves both as the path the template is loaded from and as the name the opened popup's node is
// expected to carry.
constexpr const char* kPopupPath = "templates/ui/UpgradesPopupTarn";

// Builds an item with one info entry per level. The stored level counts the upgrades already
// bought, so it is also the index of the entry offered next.
isles::UpgradeItem Item(std::string id, std::string title, std::vector<isles::UpgradeItemInfo> infos) {
  isles::UpgradeItem item;
  item.id = std::move(id);
  item.title = std::move(title);
  // Reads item.id and not the parameter, which has been moved from by now; "speed" gives
  // "icon_speed".
  item.icon = "icon_" + item.id;
  item.infos = std::move(infos);
  return item;
}

// Three levels of 100, 200 and 300 money (or 40, 50, 60 with a ticket).
isles::UpgradeItem ThreeLevels(std::string id, std::string title) {
  // The third value is the money price and the fourth the price on the ticket or rewarded path.
  return Item(std::move(id), std::move(title), {{"L1", "", 100, 40}, {"L2", "", 200, 50}, {"L3", "", 300, 60}});
}

// The game's popup from its content template, opened on an upgrader of the given items.
class UpgradesPopupTarnTest : public uitest::UiTest {
 protected:
  // The items are filled in before the frame is stepped, so the upgrader already has its list on
  // that frame.
  isles::Upgrader& MakeUpgrader(std::vector<isles::UpgradeItem> items) {
    auto& upgrader = CreateNode("Upgrader").AddComponent<isles::Upgrader>();
    upgrader.upgrades = std::move(items);
    StepFrame();
    return upgrader;
  }

  // The popup, settled in place unless `settle` is false (its buttons answer only then).
  UpgradesPopupTarn& Open(isles::Upgrader& upgrader, bool settle = true) {
    // Show returns nothing that is used here; the popup is picked up from the static instance, and
    // a throw marks the case where none opened.
    UpgradesPopupTarn::Show(&upgrader, kPopupPath);
    if (!UpgradesPopupTarn::instance) throw std::runtime_error("the popup did not open");
    // The 0.05 s on top make sure that the slide has really ended and not just reached its last
    // frame.
    if (settle) StepSeconds(UpgradesPopupTarn::kSlideSeconds + 0.05);
    return *UpgradesPopupTarn::instance;
  }

  static UpgradesPopupItemTarn& Row(UpgradesPopupTarn& popup, std::size_t index) { return *popup.items.at(index); }
  // Looks a part up by its node name in the template and throws when it is absent, so a renamed
  // part is reported by name.
  static engine::SceneNode& Part(UpgradesPopupItemTarn& row, const char* name) {
    engine::SceneNode* node = row.GetNode().FindChild(name);
    if (node == nullptr) throw std::runtime_error(std::string("no row part ") + name);
    return *node;
  }
  // Reads the part's own active flag, so the answer does not depend on whether the row or the
  // popup around it is active.
  static bool Shown(UpgradesPopupItemTarn& row, const char* name) { return Part(row, name).IsActiveSelf(); }
  static engine::Button& ButtonOf(UpgradesPopupItemTarn& row, const char* name) {
    return *Part(row, name).GetComponent<engine::Button>();
  }
  // The sprite of each star, in child order.
  static std::vector<std::string> Stars(UpgradesPopupItemTarn& row) {
    std::vector<std::string> sprites;
    engine::SceneNode& area = *row.starArea;
    for (std::size_t i = 0; i < area.GetChildCount(); ++i) {
      // The image is searched from the star's node downwards, so it may sit on a child of that
      // node.
      sprites.push_back(area.GetChild(i).GetComponentInChildren<engine::ImageElement>(true)->sprite);
    }
    return sprites;
  }
  // Lists the names in the order in which the local backend holds the events, with duplicates
  // kept.
  static std::vector<std::string> EventNames() {
    std::vector<std::string> names;
    for (const auto& event : isles::PublisherServices::Local()->Analytics().Events()) names.push_back(event.name);
    return names;
  }
};

TEST_F(UpgradesPopupTarnTest, RowsShowTheDisplayTitleStarsUpToTheLevelAndShortMoneyPrices) {
  // At level 1 the next upgrade costs 200 money or 50 on the rewarded path, so 150 disables the
  // first button and leaves the second enabled.
  isles::CurrentGame::SetMoney(150);
  Prefs().SetInt("speed_upgrade_level", 1);
  isles::Upgrader& upgrader = MakeUpgrader(
      {ThreeLevels("speed", "Speed,Fastest already"), Item("cap", "Capacity", {{"C1", "", 1500, 2500000}})});
  UpgradesPopupTarn& popup = Open(upgrader);
  ASSERT_EQ(popup.items.size(), 2u);
  EXPECT_EQ(popup.GetNode().GetName(), kPopupPath);

  UpgradesPopupItemTarn& speed = Row(popup, 0);
  // The title holds two texts split by a comma: the part before it is the name, the part after it
  // is shown when the item is finished.
  EXPECT_EQ(speed.titleText->text, "Speed");
  EXPECT_EQ(speed.infoText->text, "L2");
  // Level 1 of 3 gives one full star followed by two empty ones.
  EXPECT_EQ(Stars(speed), (std::vector<std::string>{speed.starFull, "star_empty", "star_empty"}));
  EXPECT_TRUE(Shown(speed, "Buy") && Shown(speed, "Rewarded") && Shown(speed, "Arrow"));
  EXPECT_FALSE(Shown(speed, "Ticket") || Shown(speed, "Max"));
  EXPECT_EQ(speed.buyButtonText->text, isles::Lazy::ShortMoney(200));
  EXPECT_FALSE(ButtonOf(speed, "Buy").interactable);
  EXPECT_TRUE(ButtonOf(speed, "Rewarded").interactable);

  UpgradesPopupItemTarn& cap = Row(popup, 1);
  EXPECT_EQ(cap.titleText->text, "Capacity") << "a title without a comma is shown whole";
  EXPECT_EQ(cap.buyButtonText->text, isles::Lazy::ShortMoney(1500));
  EXPECT_EQ(cap.rewardedButtonText->text, isles::Lazy::ShortMoney(2500000));
  // Makes sure that the short form really differs from the plain digits; otherwise the comparisons
  // with ShortMoney would prove little.
  EXPECT_NE(cap.buyButtonText->text, "1500");
}

// Pairs a raw title with the text a finished row must take from it.
struct FinishedCase {
  const char* title;
  const char* finishedText;
};

class UpgradeRowFinishedTest : public UpgradesPopupTarnTest, public ::testing::WithParamInterface<FinishedCase> {};

TEST_P(UpgradeRowFinishedTest, AtTheMaximumLevelAllStarsAreFullTheArrowHidesAndTheFinishedTextShows) {
  // Level 3 equals the number of entries, so there is no next level left to offer.
  Prefs().SetInt("speed_upgrade_level", 3);
  UpgradesPopupTarn& popup = Open(MakeUpgrader({ThreeLevels("speed", GetParam().title)}));
  UpgradesPopupItemTarn& row = Row(popup, 0);

  const std::string full = row.starFull;
  EXPECT_EQ(Stars(row), (std::vector<std::string>{full, full, full}));
  EXPECT_TRUE(Shown(row, "Max"));
  EXPECT_FALSE(Shown(row, "Buy") || Shown(row, "Rewarded") || Shown(row, "Ticket") || Shown(row, "Arrow"));
  EXPECT_EQ(row.infoText->text, GetParam().finishedText);
  EXPECT_FALSE(row.IsInvoking()) << "a finished row has nothing to refresh";
}

// The split is at the first comma, so "Speed,Top, really" keeps its second comma in the finished
// text. A title without a comma leaves that text empty.
INSTANTIATE_TEST_SUITE_P(Titles, UpgradeRowFinishedTest,
                         ::testing::Values(FinishedCase{"Speed,Top speed reached", "Top speed reached"},
                                           FinishedCase{"Speed,Top, really", "Top, really"},
                                           FinishedCase{"Speed", ""}));

TEST_F(UpgradesPopupTarnTest, BuyingPaysRaisesTheLevelAddsAStarAndReportsTheDisplayTitle) {
  // Enough for two levels and not the third: 350 - 100 = 250, then 250 - 200 = 50, which is less
  // than 300.
  isles::CurrentGame::SetMoney(350);
  isles::Upgrader& upgrader = MakeUpgrader({ThreeLevels("speed", "Speed,Top speed reached")});
  UpgradesPopupItemTarn& row = Row(Open(upgrader), 0);

  ASSERT_TRUE(ButtonOf(row, "Buy").Click());
  EXPECT_EQ(isles::CurrentGame::money(), 250);
  EXPECT_EQ(Prefs().GetInt("speed_upgrade_level", 0), 1);
  EXPECT_EQ(Stars(row).front(), row.starFull);
  EXPECT_EQ(row.infoText->text, "L2");
  ASSERT_TRUE(ButtonOf(row, "Buy").Click());
  EXPECT_EQ(isles::CurrentGame::money(), 50);
  EXPECT_FALSE(ButtonOf(row, "Buy").Click()) << "300 is more than the 50 left";

  // The event name is built from the part of the title before the comma, so the finished text must
  // not leak into it.
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"upgrade_purchased_Speed", "upgrade_purchased_Speed"}));
  const auto& events = isles::PublisherServices::Local()->Analytics().Events();
  // The event carries the level reached by the purchase: 2 after the second one.
  EXPECT_EQ(events.back().level, 2);
}

TEST_F(UpgradesPopupTarnTest, ButtonsAnswerOnlyOnceThePanelHasSettledAndNotWhileItSlidesAway) {
  isles::CurrentGame::SetMoney(1000);
  // Opened without settling, so that the clicks below meet a panel that is still moving.
  UpgradesPopupTarn& popup =
      Open(MakeUpgrader({ThreeLevels("speed", "Speed,Done"), ThreeLevels("cap", "Capacity,Full")}), false);
  // While the panel moves, the rows pass under a still pointer: a click then would buy some other row.
  engine::Button& buyCapacity = ButtonOf(Row(popup, 1), "Buy");
  EXPECT_FALSE(buyCapacity.Click());
  // 0.6 of the slide now and the remaining 0.4 with a margin further down: the same button is
  // tried during the slide and after it.
  StepSeconds(UpgradesPopupTarn::kSlideSeconds * 0.6);
  EXPECT_FALSE(buyCapacity.Click()) << "still sliding in";
  EXPECT_EQ(isles::CurrentGame::money(), 1000);
  EXPECT_EQ(Prefs().GetInt("cap_upgrade_level", 0), 0);

  StepSeconds(UpgradesPopupTarn::kSlideSeconds * 0.4 + 0.05);
  ASSERT_TRUE(buyCapacity.Click());
  EXPECT_EQ(Prefs().GetInt("cap_upgrade_level", 0), 1);
  // The other row's level must stay at 0, which shows that the click reached the row it was meant
  // for.
  EXPECT_EQ(Prefs().GetInt("speed_upgrade_level", 0), 0);

  ASSERT_TRUE(popup.GetNode().FindChild("Panel/Close")->GetComponent<engine::Button>()->Click());
  EXPECT_FALSE(popup.IsOpen());
  // Closing has begun but the rows still exist, so the refusal must come from the popup's state
  // and not from a missing button.
  EXPECT_FALSE(ButtonOf(Row(popup, 0), "Buy").Click()) << "sliding away";
  StepSeconds(0.5);
  EXPECT_FALSE(UpgradesPopupTarn::instance);
  // One purchase of 100 out of 1000: none of the clicks during the two slides cost anything.
  EXPECT_EQ(isles::CurrentGame::money(), 900);
}

// One-shot voices of the game's AudioManager playing its error clip.
int ErrorSounds(engine::World& world) {
  // Needs an AudioManager in the scene already, since its source and clip list are read without a
  // check. Matching both source and clip keeps other sounds out of the count.
  const isles::AudioManager* audio = isles::AudioManager::Instance();
  const engine::AudioClip* error = audio->clips.at(UpgradesPopupItemTarn::kRefusedClip).Get();
  int count = 0;
  for (const engine::AudioVoice& voice : world.GetSystem<engine::AudioMixer>().Voices()) {
    if (voice.source == audio->source.Get() && voice.clip.Get() == error) ++count;
  }
  return count;
}

TEST_F(UpgradesPopupTarnTest, APressThePlayerCannotPayForWigglesTheButtonFlashesThePriceAndSoundsTheError) {
  FromContent("templates/ui/AudioManager");
  // 50 money is less than the 100 of the first row, and with one ticket the second row asks for
  // 500, so both rows have something to refuse.
  isles::CurrentGame::SetMoney(50);
  isles::CurrentGame::SetTicket(1);
  UpgradesPopupTarn& popup =
      Open(MakeUpgrader({ThreeLevels("speed", "Speed,Done"), Item("cap", "Capacity,Full", {{"C1", "", 10, 500}})}),
           false);
  const engine::Haptics& haptics = World().GetSystem<engine::Haptics>();
  UpgradesPopupItemTarn& speed = Row(popup, 0);
  engine::Button& buy = ButtonOf(speed, "Buy");
  EXPECT_FALSE(buy.Click());
  EXPECT_EQ(haptics.FailureCount(), 0) << "a press while the panel slides in is no refusal";
  StepSeconds(UpgradesPopupTarn::kSlideSeconds + 0.05);

  engine::RectTransform& rect = *engine::RectTransform::Of(buy.GetNode());
  // The position, the colour and the count of taps are noted before the press, so that both the
  // change and the return to rest can be measured.
  const float restX = rect.GetAnchoredPosition().x;
  const engine::Color restColor = speed.buyButtonText->color;
  const int lightTaps = haptics.LightTapCount();
  EXPECT_FALSE(buy.Click()) << "the first level costs 100, the player has 50";
  EXPECT_EQ(haptics.FailureCount(), 1);
  EXPECT_EQ(haptics.LightTapCount(), lightTaps) << "the failure pattern instead of the effect's tap";
  EXPECT_EQ(ErrorSounds(World()), 1);
  // A moment into the effect, long enough for the button to have left its place and the price its
  // colour.
  StepSeconds(0.06);
  EXPECT_NE(rect.GetAnchoredPosition().x, restX) << "the button wiggles";
  EXPECT_GT(speed.buyButtonText->color.r, speed.buyButtonText->color.g) << "the price flashes red";

  EXPECT_FALSE(buy.Click());
  EXPECT_EQ(haptics.FailureCount(), 1) << "a press during the wiggle is dropped";
  // Long enough for the wiggle to run out, after which position and colour must be exactly as
  // before and nothing may have been bought.
  StepSeconds(0.4);
  EXPECT_FLOAT_EQ(rect.GetAnchoredPosition().x, restX) << "back at rest";
  EXPECT_EQ(speed.buyButtonText->color, restColor);
  EXPECT_EQ(isles::CurrentGame::money(), 50);
  EXPECT_EQ(Prefs().GetInt("speed_upgrade_level", 0), 0);

  EXPECT_FALSE(ButtonOf(Row(popup, 1), "Ticket").Click()) << "one ticket but 500 money short";
  EXPECT_EQ(haptics.FailureCount(), 2);
  // The second row has refused just now and is still in its effect; the first row must not be held
  // back by that.
  EXPECT_FALSE(buy.Click()) << "each row refuses on its own";
  EXPECT_EQ(haptics.FailureCount(), 3);

  isles::CurrentGame::SetMoney(1000);
  // Brings the rows up to date with the new balance. The wait that follows lets the first row's
  // last wiggle end, since a press during it would be dropped.
  popup.Refresh();
  StepSeconds(0.4);
  EXPECT_TRUE(buy.Click());
  EXPECT_EQ(haptics.FailureCount(), 3) << "a purchase is no refusal";
}

TEST_F(UpgradesPopupTarnTest, TicketsShowTheTicketPathUntilTheLastOneIsSpent) {
  isles::CurrentGame::SetMoney(1000);
  isles::CurrentGame::SetTicket(2);
  UpgradesPopupItemTarn& row = Row(Open(MakeUpgrader({ThreeLevels("speed", "Speed,Done")})), 0);
  // Holding tickets swaps the rewarded button for the ticket button, while the plain purchase
  // stays on offer.
  EXPECT_TRUE(Shown(row, "Ticket") && Shown(row, "Buy"));
  EXPECT_FALSE(Shown(row, "Rewarded"));
  EXPECT_EQ(row.ticketButtonText->text, isles::Lazy::ShortMoney(40));

  ASSERT_TRUE(ButtonOf(row, "Ticket").Click());
  EXPECT_EQ(isles::CurrentGame::ticket(), 1);
  // A ticket purchase costs one ticket and the lower price as well: 1000 - 40 = 960, then 960 - 50
  // = 910.
  EXPECT_EQ(isles::CurrentGame::money(), 960);
  EXPECT_EQ(Prefs().GetInt("speed_upgrade_level", 0), 1);
  EXPECT_TRUE(Shown(row, "Ticket"));

  ASSERT_TRUE(ButtonOf(row, "Ticket").Click());
  EXPECT_EQ(isles::CurrentGame::ticket(), 0);
  EXPECT_EQ(isles::CurrentGame::money(), 910);
  EXPECT_TRUE(Shown(row, "Rewarded"));
  EXPECT_FALSE(Shown(row, "Ticket"));
  EXPECT_TRUE(EventNames().empty()) << "ticket purchases are not reported";

  // Called directly because the button is hidden by now: the handler itself has to check for
  // tickets and not rely on the display.
  row.TicketButtonClick();
  EXPECT_EQ(Prefs().GetInt("speed_upgrade_level", 0), 2) << "without tickets the ticket path does nothing";
  EXPECT_EQ(isles::CurrentGame::money(), 910);
}

TEST_F(UpgradesPopupTarnTest, TheRewardedButtonBuysNothingAndANegativeRewardPriceHidesIt) {
  isles::CurrentGame::SetMoney(1000);
  UpgradesPopupTarn& popup =
      Open(MakeUpgrader({ThreeLevels("speed", "Speed,Done"), Item("cap", "Capacity,Full", {{"C1", "", 10, -1}})}));
  // The click is accepted but changes neither money nor level; the purchase depends on the
  // callback tried below.
  ASSERT_TRUE(ButtonOf(Row(popup, 0), "Rewarded").Click());
  EXPECT_EQ(isles::CurrentGame::money(), 1000);
  EXPECT_EQ(Prefs().GetInt("speed_upgrade_level", 0), 0);
  EXPECT_FALSE(Shown(Row(popup, 1), "Rewarded"));

  Row(popup, 0).RewardedVideoCallback(false);
  EXPECT_EQ(Prefs().GetInt("speed_upgrade_level", 0), 0);
  // With true the callback buys at the reduced price, 1000 - 40 = 960, and raises the level; with
  // false it does nothing.
  Row(popup, 0).RewardedVideoCallback(true);
  EXPECT_EQ(isles::CurrentGame::money(), 960);
  EXPECT_EQ(Prefs().GetInt("speed_upgrade_level", 0), 1);
}

TEST_F(UpgradesPopupTarnTest, TheRewardedButtonFollowsTheBalanceEverySecondUntilTheRowIsHidden) {
  isles::CurrentGame::SetMoney(10);
  UpgradesPopupItemTarn& row = Row(Open(MakeUpgrader({ThreeLevels("speed", "Speed,Done")})), 0);
  engine::Button& rewarded = ButtonOf(row, "Rewarded");
  ASSERT_FALSE(rewarded.interactable);

  // Enough for the price of 40, but the button does not react to the balance itself; it waits for
  // the row's next refresh.
  isles::CurrentGame::SetMoney(45);
  StepSeconds(0.5);
  EXPECT_FALSE(rewarded.interactable) << "not before the first second";
  // 1.1 s have now passed since the balance changed, so a refresh that runs once a second must
  // have seen it.
  StepSeconds(0.6);
  EXPECT_TRUE(rewarded.interactable);
  isles::CurrentGame::SetMoney(0);
  StepSeconds(1.0);
  EXPECT_FALSE(rewarded.interactable);

  // The next refresh after this finds the row hidden and ends the repetition, which is why more
  // than a second is stepped before IsInvoking is read.
  row.GetNode().SetActive(false);
  isles::CurrentGame::SetMoney(45);
  StepSeconds(1.1);
  EXPECT_FALSE(row.IsInvoking());
  row.GetNode().SetActive(true);
  StepSeconds(2.0);
  // 45 would be enough to enable the button, so its staying disabled shows that making the row
  // active again does not restart the refresh.
  EXPECT_FALSE(rewarded.interactable) << "the refresh ended for good";
}

// A zone under the upgrader and the game player with a joystick and a collider.
class UpgradeZoneTarnTest : public UpgradesPopupTarnTest {
 protected:
  UpgradeZoneTarnTest() {
    upgrader_ = &MakeUpgrader({ThreeLevels("speed", "Speed,Done")});
    // The zone is made as a child of the upgrader's node and is never handed the upgrader; it has
    // to find it from there, which the first zone test confirms.
    zone_ = &CreateNode("Zone", &upgrader_->GetNode()).AddComponent<isles::UpgradePopupInteractorTarn>();
    zone_->resourcePath = kPopupPath;
    player_ = &MakePlayer(0, 8);
    player_->GetNode().SetTag("Player");
    collider_ = &player_->GetNode().AddComponent<engine::SphereCollider>();
    stick_ = &CreateNode("Joystick").AddComponent<engine::VirtualJoystick>();
    player_->joystick = stick_;
    // Lets the new components run a frame before a test calls the trigger callbacks by hand.
    StepFrame();
  }

  isles::Upgrader* upgrader_ = nullptr;
  isles::UpgradePopupInteractorTarn* zone_ = nullptr;
  isles::GamePlayer* player_ = nullptr;
  engine::Collider* collider_ = nullptr;
  engine::VirtualJoystick* stick_ = nullptr;
};

// The zone opens the popup when the stick is at rest, not on entry, so a player who is just
// passing through is not interrupted.
TEST_F(UpgradeZoneTarnTest, WalkingThroughOpensNothingAndStoppingInsideOpensOnce) {
  ASSERT_EQ(zone_->upgrader.Get(), upgrader_);
  stick_->Hold({0.0f, 1.0f});
  zone_->OnTriggerStay(*collider_);
  EXPECT_FALSE(UpgradesPopupTarn::instance);

  stick_->Hold({0.0f, 0.0f});
  zone_->OnTriggerStay(*collider_);
  UpgradesPopupTarn* first = UpgradesPopupTarn::instance.Get();
  ASSERT_NE(first, nullptr);
  // Opening uses up the permission, so further stay callbacks, which keep coming while the player
  // stands there, do not open another popup.
  EXPECT_FALSE(zone_->canOpen);
  zone_->OnTriggerStay(*collider_);
  std::vector<UpgradesPopupTarn*> popups;
  World().FindComponents(popups, true);
  EXPECT_EQ(popups.size(), 1u);

  // Leaving closes the popup and permits the next opening; half a second covers its way out.
  zone_->OnTriggerExit(*collider_);
  StepSeconds(0.5);
  EXPECT_FALSE(UpgradesPopupTarn::instance);
  EXPECT_TRUE(zone_->canOpen);

  stick_->Hold({1.0f, 0.0f});  // back in, still walking
  zone_->OnTriggerStay(*collider_);
  EXPECT_FALSE(UpgradesPopupTarn::instance);
  stick_->Hold({0.0f, 0.0f});
  zone_->OnTriggerStay(*collider_);
  EXPECT_TRUE(UpgradesPopupTarn::instance);
}

TEST_F(UpgradeZoneTarnTest, NothingOpensWithoutInputOrForSomethingOtherThanThePlayer) {
  player_->isActive = false;
  zone_->OnTriggerStay(*collider_);
  EXPECT_FALSE(UpgradesPopupTarn::instance);
  // Restored so that the next attempt can fail for its own reason alone.
  player_->isActive = true;

  engine::SceneNode& other = CreateNode("Crate");
  other.SetTag("Player");  // the tag alone is not enough
  // The node has the tag and a collider but no GamePlayer, so the zone must look at more than the
  // tag.
  zone_->OnTriggerStay(other.AddComponent<engine::SphereCollider>());
  EXPECT_FALSE(UpgradesPopupTarn::instance);

  zone_->disable = true;
  zone_->OnTriggerStay(*collider_);
  EXPECT_FALSE(UpgradesPopupTarn::instance);
  // The refused attempts must not use up the permission, or the player could not open the popup
  // afterwards without leaving first.
  EXPECT_TRUE(zone_->canOpen);
}

TEST_F(UpgradesPopupTarnTest, TheBannerCanvasHasTheBackgroundStripTheAdManagerLooksFor) {
  engine::SceneNode& canvas = FromContent("templates/ui/BannerCanvas");
  // The path is what this test pins down: renaming either node in the template makes the lookup
  // return null.
  engine::SceneNode* strip = canvas.FindChild("SafeArea/BannerBG");
  ASSERT_NE(strip, nullptr);
  EXPECT_NE(strip->GetComponent<engine::RectTransform>(), nullptr);
  EXPECT_FALSE(strip->IsActiveSelf()) << "hidden until a banner shows";
}

}  // namespace
