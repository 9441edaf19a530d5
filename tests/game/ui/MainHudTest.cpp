/*
 * Checks the main HUD built from its content template: the money, island, ticket and carried-stack
 * figures, the segway countdown, the shake and pop effects and the settings button. Tests set
 * preferences and the player first where the initial display matters, then make the HUD and step a
 * frame so that it can start. Later changes go through CurrentGame or the player's container, and
 * the labels are read straight afterwards without another frame. Effects are followed by stepping
 * time and reading the tweens, scales and colours.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "framework/core/CurrentGame.h"
#include "framework/core/Lazy.h"
#include "game/ui/MainHud.h"
#include "tests/game/ui/UiTestScene.h"

namespace {

using isles::MainHud;

class MainHudTest : public uitest::UiTest {
 protected:
  // The camera has to exist before the template is instantiated, because the HUD looks for it on
  // creation to place its money target. The test for a missing camera therefore instantiates the
  // template itself.
  MainHud& MakeHud() {
    camera = &MakeMainCamera();
    return *FromContent("templates/ui/MainHud").GetComponent<MainHud>();
  }
  // The label's parent is the panel that gets shown or hidden as a whole, so visibility is read
  // there and not on the label.
  static engine::SceneNode& TimerPanel(MainHud& hud) { return *hud.segwayTimerText->GetNode().GetParent(); }

  engine::Camera* camera = nullptr;
};

TEST_F(MainHudTest, CreationRegistersTheHudAndPutsTheNoteTargetTenMetresBehindTheMoneyIcon) {
  MainHud& hud = MakeHud();

  EXPECT_EQ(isles::Lazy::mainHud.Get(), &hud);
  ASSERT_TRUE(hud.worldSpaceMoneyTransform);
  engine::SceneNode& target = *hud.worldSpaceMoneyTransform;
  EXPECT_EQ(target.GetName(), "MoneyWorldSpace");
  EXPECT_EQ(target.GetParent(), &camera->GetNode());

  // Corners 0 and 2 lie diagonally opposite, so their mean is the centre of the icon.
  const auto corners = hud.moneyIconTransform->GetWorldCorners();
  // Projecting the target back gives screen coordinates in x and y and the distance from the
  // camera in z, which is where the ten metres show up.
  const engine::Vec3 onScreen = camera->WorldToScreenPoint(target.GetPosition());
  EXPECT_NEAR(onScreen.x, (corners[0].x + corners[2].x) / 2.0f, 0.01f);
  EXPECT_NEAR(onScreen.y, (corners[0].y + corners[2].y) / 2.0f, 0.01f);
  EXPECT_NEAR(onScreen.z, 10.0f, 1e-3f);
  EXPECT_GT(onScreen.y, engine::Screen::Height() / 2.0f) << "the money icon sits at the top of the screen";
}

TEST_F(MainHudTest, TheNoteTargetFollowsTheCamera) {
  MainHud& hud = MakeHud();
  const engine::Vec3 before = hud.worldSpaceMoneyTransform->GetPosition();
  // The target is a child of the camera, so it has to move by the same (5, 0, 3).
  camera->GetNode().Translate({5.0f, 0.0f, 3.0f});
  EXPECT_NEAR(glm::distance(hud.worldSpaceMoneyTransform->GetPosition(), before + engine::Vec3(5, 0, 3)), 0.0f,
              1e-4f);
}

TEST_F(MainHudTest, WithoutAMainCameraTheHudStillRegistersButHasNoNoteTarget) {
  MainHud& hud = *FromContent("templates/ui/MainHud").GetComponent<MainHud>();
  EXPECT_EQ(isles::Lazy::mainHud.Get(), &hud);
  EXPECT_FALSE(hud.worldSpaceMoneyTransform);
  EXPECT_TRUE(Log().Has("no main camera"));
}

TEST_F(MainHudTest, AtStartItShowsTheBalanceTheCarriedStackAndTheIslandAndHidesTheCountdown) {
  // The preferences and the player are in place before the HUD is made, since this test is about
  // the first values shown and not about later changes.
  Prefs().SetInt("money", 1250);
  Prefs().SetInt("island", 3);
  MakePlayer(7, 12);
  MainHud& hud = MakeHud();
  StepFrame();

  EXPECT_EQ(hud.moneyText->text, "1250");
  EXPECT_EQ(hud.inventoryText->text, "7/12");
  EXPECT_EQ(hud.islandText->text, "3");
  EXPECT_FALSE(TimerPanel(hud).IsActiveSelf());
}

TEST_F(MainHudTest, MoneyAndIslandChangesReachTheHudThroughTheGameState) {
  MainHud& hud = MakeHud();
  StepFrame();
  isles::CurrentGame::SetMoney(45);
  isles::CurrentGame::SetIsland(12);
  // No frame is stepped after the setters: the labels must be up to date as soon as the calls
  // return.
  EXPECT_EQ(hud.moneyText->text, "45");
  EXPECT_EQ(hud.islandText->text, "12");
}

TEST_F(MainHudTest, TheTicketCountShowsOnlyWhileThePlayerHoldsTickets) {
  MainHud& hud = MakeHud();
  StepFrame();
  ASSERT_TRUE(hud.ticketText);
  engine::SceneNode& panel = *hud.ticketText->GetNode().GetParent();
  EXPECT_EQ(panel.GetName(), "Ticket");
  EXPECT_FALSE(panel.IsActiveSelf()) << "a fresh game holds none";

  struct Step {
    int tickets;
    bool shown;
  };
  // The count goes up and down again, so that falling from 2 to 1 is seen to keep the panel and
  // reaching 0 to hide it. The text is not checked at 0.
  for (const Step step : {Step{1, true}, Step{2, true}, Step{1, true}, Step{0, false}}) {
    isles::CurrentGame::SetTicket(step.tickets);
    EXPECT_EQ(panel.IsActiveSelf(), step.shown) << step.tickets;
    if (step.shown) EXPECT_EQ(hud.ticketText->text, std::to_string(step.tickets));
  }
}

TEST_F(MainHudTest, AStoredTicketCountShowsFromTheStart) {
  Prefs().SetInt("ticket", 3);
  MainHud& hud = MakeHud();
  StepFrame();
  EXPECT_TRUE(hud.ticketText->GetNode().GetParent()->IsActiveSelf());
  EXPECT_EQ(hud.ticketText->text, "3");
}

TEST_F(MainHudTest, TheStackCounterFollowsTheCarriedCountAndTheCapacity) {
  isles::GamePlayer& player = MakePlayer(0, 8);
  MainHud& hud = MakeHud();
  hud.SetInventoryText();
  EXPECT_EQ(hud.inventoryText->text, "0/8");

  player.container()->sequencer()->SetCapacity(16);
  // Adding to the list directly goes round Pull, so the test asks for the refresh itself.
  player.container()->products.emplace_back(&CreateNode("Log").AddComponent<isles::ProductItem>());
  hud.SetInventoryText();
  EXPECT_EQ(hud.inventoryText->text, "1/16");
}

TEST_F(MainHudTest, TheStackCounterShowsEveryChangeOfTheCarriedStackWithoutBeingAsked) {
  isles::GamePlayer& player = MakePlayer(0, 8);
  MainHud& hud = MakeHud();
  StepFrame();
  isles::ProductContainer& carried = *player.container();
  // Pulls one new product and returns the counter's text at once, with no frame or explicit
  // refresh in between.
  const auto pulled = [&] {
    carried.Pull(CreateNode("Log").AddComponent<isles::ProductItem>(), nullptr);
    return hud.inventoryText->text;
  };

  EXPECT_EQ(pulled(), "1/8") << "chopped, mined or picked up: whoever pulls";
  EXPECT_EQ(pulled(), "2/8");
  // The first argument is not an amount: passing 1 here and 0 in the next test both take away a
  // single product.
  carried.UseProduct(1, nullptr);
  EXPECT_EQ(hud.inventoryText->text, "1/8");
  // The argument is not the capacity itself: passing 2 brings this player to room for 16.
  player.SetPlayerCarryCapacity(2);
  EXPECT_EQ(hud.inventoryText->text, "1/16");
  carried.DestroyAllProducts();
  EXPECT_EQ(hud.inventoryText->text, "0/16");
}

TEST_F(MainHudTest, AHudMadeBeforeThePlayerFollowsItsStackFromItsFirstRefreshAndAGoneHudStopsListening) {
  MainHud& hud = MakeHud();
  StepFrame();
  isles::GamePlayer& player = MakePlayer(3, 8);
  // There was no player when the HUD started, so this first refresh is what ties it to the new
  // player's container.
  hud.SetInventoryText();
  isles::ProductContainer& carried = *player.container();
  carried.UseProduct(0, nullptr);
  EXPECT_EQ(hud.inventoryText->text, "2/8");

  World().Destroy(hud.GetNode());
  StepFrame();
  // The container outlives the HUD, so a listener left behind would write to a destroyed label on
  // the next change.
  EXPECT_TRUE(carried.StackChanged.Empty());
  carried.UseProduct(0, nullptr);  // nothing left to write to
}

TEST_F(MainHudTest, TheMoneyPopsWhenItsFigureChangesButNotAtStartNorForTheSameFigure) {
  Prefs().SetInt("money", 30);
  MainHud& hud = MakeHud();
  StepFrame();
  engine::SceneNode& figure = hud.moneyText->GetNode();
  engine::SceneNode& icon = hud.moneyIconTransform->GetNode();
  EXPECT_FALSE(engine::Tweens::IsTweening(figure)) << "showing the balance at start is no change";
  // Setting the balance to the figure already shown must not start a pop.
  isles::CurrentGame::SetMoney(30);
  EXPECT_FALSE(engine::Tweens::IsTweening(figure));

  isles::CurrentGame::SetMoney(32);
  EXPECT_TRUE(engine::Tweens::IsTweening(figure));
  EXPECT_TRUE(engine::Tweens::IsTweening(icon));
  float largest = 1.0f;
  for (int i = 0; i < 3; ++i) {
    StepFrame();
    largest = std::max(largest, figure.GetLocalScale().x);
    // Sets 34, 36 and 38 while the pop runs. The tween count must stay at 1, since a stacked or
    // restarted pop would keep a burst of payments from settling.
    isles::CurrentGame::SetMoney(34 + 2 * i);  // a burst: the running pop is left to finish
    EXPECT_EQ(engine::Tweens::Count(figure), 1u);
  }
  EXPECT_GT(largest, 1.1f);
  // Three frames of the pop have already gone by, so a full pop's length is more than enough to
  // finish it.
  StepSeconds(MainHud::kMoneyPopSeconds);
  EXPECT_FALSE(engine::Tweens::IsTweening(figure));
  EXPECT_EQ(figure.GetLocalScale(), engine::Vec3(1.0f));
  EXPECT_EQ(icon.GetLocalScale(), engine::Vec3(1.0f));
  // The last figure of the burst, 34 + 2 * 2: the text follows each change even though the pop is
  // not restarted.
  EXPECT_EQ(hud.moneyText->text, "38");
}

struct TimerCase {
  int seconds;
  const char* shown;
};

class SegwayTimerTest : public MainHudTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(SegwayTimerTest, TheCountdownShowsTwoDigitMinutesAndSeconds) {
  MainHud& hud = MakeHud();
  StepFrame();
  hud.ShowSegwayTimer(GetParam().seconds);
  EXPECT_TRUE(TimerPanel(hud).IsActiveSelf());
  EXPECT_EQ(hud.segwayTimerText->text, GetParam().shown);
}

// 150 seconds are 2 * 60 + 30, hence "02:30". Two digits are a minimum for the minutes: 6000
// seconds give "100:00" and do not roll over into hours.
INSTANTIATE_TEST_SUITE_P(Rides, SegwayTimerTest,
                         ::testing::Values(TimerCase{150, "02:30"}, TimerCase{59, "00:59"}, TimerCase{60, "01:00"},
                                           TimerCase{1, "00:01"}, TimerCase{180, "03:00"},
                                           TimerCase{6000, "100:00"}));

TEST_F(MainHudTest, ACountdownAtZeroOrBelowHidesIt) {
  MainHud& hud = MakeHud();
  StepFrame();
  for (int seconds : {0, -3}) {
    // Shows the panel again first, so that in both rounds the hiding comes from the value under
    // test.
    hud.ShowSegwayTimer(5);
    hud.ShowSegwayTimer(seconds);
    EXPECT_FALSE(TimerPanel(hud).IsActiveSelf()) << seconds;
    EXPECT_EQ(hud.segwayTimerText->text, "00:05") << "hiding leaves the last figure";
  }
}

TEST_F(MainHudTest, AShakeTurnsTheStackCounterRedThenWhiteAndDropsRequestsWhileItRuns) {
  MainHud& hud = MakeHud();
  StepFrame();
  engine::TextLabel& counter = *hud.inventoryText;

  hud.ShakeInventory();
  EXPECT_TRUE(hud.isInventoryShaking);
  // Half of the 0.4 s towards red, so the second request falls well inside the running shake.
  StepSeconds(0.2);
  hud.ShakeInventory();
  EXPECT_EQ(engine::Tweens::Count(counter), 1u) << "a request during a shake starts nothing";

  // The green channel measures the effect: 1 is white and 0 is full red, so the smallest value
  // seen is the reddest moment.
  float reddest = 1.0f;
  // Starts at the 0.2 s already stepped above, so that it measures from the start of the shake.
  double endedAt = 0.2;
  // The limit of 2 s ends the loop if the shake never does; the time check below then fails.
  while (hud.isInventoryShaking && endedAt < 2.0) {
    StepFrame();
    endedAt += kFrameTime;
    reddest = std::min(reddest, counter.color.g);
    // Red stays at 1 while green and blue fall together, so the colour moves straight between
    // white and red.
    EXPECT_EQ(counter.color.r, 1.0f);
    EXPECT_EQ(counter.color.g, counter.color.b);
  }
  EXPECT_NEAR(reddest, 0.0f, 0.05f) << "it turned red";
  EXPECT_EQ(counter.color, (engine::Color{1.0f, 1.0f, 1.0f, 1.0f}));
  // The loop notices the end in whole frames, so the sum of 0.4 and 0.2 is allowed to be off by
  // two and a half of them.
  EXPECT_NEAR(endedAt, 0.6, 2.5 * kFrameTime) << "0.4 s to red and 0.2 s back";

  hud.ShakeInventory();
  EXPECT_TRUE(hud.isInventoryShaking) << "a new shake may start once the last one ended";
}

TEST_F(MainHudTest, TheSettingsButtonOpensOneSettingsPopupHoweverOftenItIsPressed) {
  MakeHud();
  StepFrame();
  engine::SceneNode* button = World().FindByPath("MainHud/Settings");
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->GetComponent<engine::Button>()->Click());
  // Both presses come within one frame, before the first popup has had time to settle.
  ASSERT_TRUE(button->GetComponent<engine::Button>()->Click());

  std::vector<engine::SceneNode*> popups;
  World().WalkNodes([&](engine::SceneNode& node) {
    if (node.GetName() == "SettingsPopup") popups.push_back(&node);
  });
  EXPECT_EQ(popups.size(), 1u) << "a second press stacks no second popup over the first";
}

}  // namespace
