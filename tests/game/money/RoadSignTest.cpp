/*
 * Checks a pay sign against a construction site: money drained while the player stands on it, a
 * ticket or rewarded video for a sign without a price, and the state kept in Prefs. A test opens a
 * sign, moves the player on or off, advances physics steps or seconds, then compares the balance,
 * the stored remainder, the ring, the icons and the site. The amount owed lives in Prefs under the
 * site's key, so tests that loop over cases or restart the world must decide whether that store is
 * cleared. Stored values have to be in place before the sign opens.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneNode.h"
#include "engine/data/Resources.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/Template.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/TextLabel.h"
#include "framework/core/CurrentGame.h"
#include "game/money/BuildMoney.h"
#include "game/money/RoadMoneyInteractor.h"
#include "tests/game/construction/PaySiteScene.h"

namespace {

using isles::CurrentGame;
using isles::RoadMoneyInteractor;
using paysitetest::kKey;

class RoadSignTest : public paysitetest::PaySiteScene {
 protected:
  // A sign with `price` (-1: none) on an opened site, the player away, the balance at `money`.
  RoadMoneyInteractor& OpenSign(int price, int money = 0) {
    // The price and the child parts are set before Open(), so the sign already has them when the
    // site opens. The balance is set last before opening, and the player is not yet on the sign.
    MakePlayer();
    RoadMoneyInteractor& sign = MakePoint<RoadMoneyInteractor>();
    sign.moneyAmount = price;
    sign.fillImage = &CreateNode("Ring", &sign.GetNode()).AddComponent<engine::ImageElement>();
    sign.moneyText = &CreateNode("Price", &sign.GetNode()).AddComponent<engine::TextLabel>();
    sign._icon = &CreateNode("Coin", &sign.GetNode()).AddComponent<engine::ImageElement>();
    sign.ticketIcon = &CreateNode("Ticket", &sign.GetNode()).AddComponent<engine::ImageElement>();
    sign.rewardedAdIcon = &CreateNode("Video", &sign.GetNode()).AddComponent<engine::ImageElement>();
    sign.loadIcon = &CreateNode("Loading", &sign.GetNode()).AddComponent<engine::ImageElement>();
    CurrentGame::SetMoney(money);
    Open();
    return sign;
  }
  // Looks at the part's own active flag, so the state of the nodes above it does not affect the
  // answer.
  static bool Shown(const engine::Component* part) { return part->GetNode().IsActiveSelf(); }

  // Money paid in each of `steps` physics steps.
  std::vector<int> PaymentsPerStep(int steps) {
    // Measures the drop in the balance around single physics steps, so entry i is what step i
    // cost. Anything else that changed the money during a step would be counted too.
    std::vector<int> paid;
    for (int i = 0; i < steps; ++i) {
      const int before = CurrentGame::money();
      StepPhysicsSteps(1);
      paid.push_back(before - CurrentGame::money());
    }
    return paid;
  }
};

TEST_F(RoadSignTest, AKeyReadBeforeTheSignStartsIsStillTheKeyOfTheSitesName) {
  MakePlayer();
  RoadMoneyInteractor& sign = MakePoint<RoadMoneyInteractor>();
  sign.moneyAmount = 100;
  // Read before the sign has started (a site built at load, a scan of the scene): the key is not fixed under
  // the scene's name "Sign".
  EXPECT_EQ(sign.requiredMoney(), 100);
  // The key comes from the site and not from the sign's own node, and it must be the same before
  // and after Open(). Otherwise an amount stored early would be lost under a key that nobody reads
  // later.
  EXPECT_EQ(sign.storageKey(), "Island_Bridge_interactor");
  Open();
  sign.SetRequiredMoney(40);
  EXPECT_EQ(Prefs().GetInt("Island_Bridge_interactor_money", 0), 40);
  EXPECT_FALSE(Prefs().HasKey("Island_Sign_money"));
}

TEST_F(RoadSignTest, TheIntervalWouldFinishTheSiteInFiveSecondsButStaysWithinTwoHundredthsAndThreeTenths) {
  struct Case {
    int required;
    float interval;
  };
  // The interval is 5 s divided by the price, clamped to 0.02..0.3. A price of 1000 gives 0.005
  // and is raised to 0.02, 10 gives 0.5 and is cut to 0.3, 100 gives 0.05 unchanged, and 250 lands
  // exactly on the lower limit.
  for (const Case c : {Case{1000, 0.02f}, Case{10, 0.3f}, Case{100, 0.05f}, Case{250, 0.02f}}) {
    SCOPED_TRACE(c.required);
    // The cases share one storage key, so the store is emptied between them; a remainder left by
    // one case would otherwise replace the next one's price.
    RestartWorld();
    Prefs().DeleteAll();
    Reset();
    RoadMoneyInteractor& sign = OpenSign(c.required, 100000);
    StepOn();
    StepPhysicsSteps(2);
    EXPECT_FLOAT_EQ(sign.currentTickDuration, c.interval);
  }
}

TEST_F(RoadSignTest, StandingOnASignOfAThousandPaysOneAtFirstThenUpToOneMoreEveryStep) {
  RoadMoneyInteractor& sign = OpenSign(1000, 100000);
  StepOn();
  StepPhysicsSteps(1);  // the player arrives
  const int tapsBefore = Taps();
  // Counted in intervals, the timer goes 1 (pays 1, leaves 0.98), 1.98 (pays 1, leaves 1.96), 2.96
  // (pays 2, leaves 2.92), 3.92 (pays 3), which gives the expected run 1, 1, 2, 3.
  const std::vector<int> paid = PaymentsPerStep(30);

  // Each step adds 0.02 s but takes off only 0.02 of the n intervals it paid for, so n keeps growing.
  EXPECT_EQ(std::vector<int>(paid.begin(), paid.begin() + 10), (std::vector<int>{1, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  for (std::size_t i = 1; i < paid.size(); ++i) {
    EXPECT_GE(paid[i], paid[i - 1]) << "step " << i;
    EXPECT_LE(paid[i] - paid[i - 1], 1) << "step " << i;
  }
  EXPECT_GE(paid.back(), 20);
  // Growing by at most one a step, 30 payments starting from 1 come to no more than 465, so the
  // price of 1000 is not reached and the sign is still there to be read.
  int total = 0;
  for (int p : paid) total += p;
  EXPECT_EQ(sign.requiredMoney(), 1000 - total);
  // The fallback of -5 cannot be a real remainder, so a missing entry fails the check.
  EXPECT_EQ(engine::Prefs::GetInt(std::string(kKey) + "_money", -5), 1000 - total);
  EXPECT_EQ(sign.moneyText->text, std::to_string(1000 - total));
  EXPECT_FLOAT_EQ(sign.fillImage->GetFillAmount(), static_cast<float>(total) / 1000.0f);
  EXPECT_EQ(Taps() - tapsBefore, 30) << "a light tap for every payment";
}

TEST_F(RoadSignTest, EveryPaymentSendsANoteFromThePlayerToTheSign) {
  engine::Ref<engine::Template> hud = engine::Resources::Load<engine::Template>("templates/ui/MainHud");
  ASSERT_TRUE(hud);
  engine::Instantiate(*hud);
  OpenSign(1000, 100000);
  StepOn();
  // This step brings the player onto the sign and pays nothing. The next six pay 1, 1, 2, 3, 4 and
  // 5, so six notes for 16 units show that notes count payments, not money.
  StepPhysicsSteps(1);
  StepPhysicsSteps(6);
  std::vector<isles::BuildMoney*> notes;
  World().FindComponents(notes, true);
  EXPECT_EQ(notes.size(), 6u);
}

TEST_F(RoadSignTest, WalkingPausesPaymentKeepingTheTimeAndReEnteringStartsOverFromOne) {
  RoadMoneyInteractor& sign = OpenSign(1000, 100000);
  StepOn();
  // One step to arrive and ten that pay 1+1+2+3+4+5+6+7+8+9 = 46, enough stored time to tell a
  // pause from a fresh start.
  StepPhysicsSteps(11);
  const int paidStanding = 100000 - CurrentGame::money();
  ASSERT_GT(paidStanding, 10);

  Walk();
  const float timer = sign._timer;
  const std::vector<int> walking = PaymentsPerStep(10);
  EXPECT_EQ(walking, std::vector<int>(10, 0));
  EXPECT_FLOAT_EQ(sign._timer, timer);

  Stand();
  EXPECT_GT(PaymentsPerStep(1)[0], 1) << "the kept time still pays several ticks";

  StepOff();
  // Leaving has to be noticed before the player returns. It drops the stored time, unlike walking,
  // so the first payment after coming back is 1 again.
  StepPhysicsSteps(2);
  StepOn();
  StepPhysicsSteps(1);
  EXPECT_EQ(PaymentsPerStep(1)[0], 1);
}

TEST_F(RoadSignTest, ASignThatPaysWhileWalkingIgnoresTheJoystick) {
  RoadMoneyInteractor& sign = OpenSign(1000, 100000);
  sign.interactWhileWalking = true;
  Walk();
  StepOn();
  StepPhysicsSteps(1);
  EXPECT_EQ(PaymentsPerStep(5), (std::vector<int>{1, 1, 2, 3, 4}));
}

TEST_F(RoadSignTest, TooLittleMoneyTakesTheWholeBalanceAndShakesTheSignOnceInASecondAndAHalf) {
  RoadMoneyInteractor& sign = OpenSign(1000, 3);
  sign._frame = &CreateNode("Frame", &sign.GetNode()).AddComponent<engine::ImageElement>();
  StepOn();
  StepSeconds(1.0);

  // The first two payments take 1 each. The third is due to take 2 but finds 1 left, and it takes
  // that rather than refusing, so 1000 - 3 = 997 stays owed.
  EXPECT_EQ(CurrentGame::money(), 0);
  EXPECT_EQ(sign.requiredMoney(), 997);
  EXPECT_EQ(Failures(), 1);
  StepSeconds(1.0);
  EXPECT_EQ(Failures(), 2) << "the balance is still 0, so the sign shakes again once the first shake ended";
  EXPECT_EQ(sign.requiredMoney(), 997);
}

TEST_F(RoadSignTest, PayingTheLastUnitBuildsTheSiteAndRemovesTheSign) {
  // The returned reference is dropped on purpose: the sign is gone by the end of the test, and
  // reading it then would be invalid.
  OpenSign(10, 100);
  StepOn();
  StepSeconds(1.0);

  EXPECT_TRUE(site->isBuilt());
  EXPECT_EQ(CurrentGame::money(), 90);
  // Falling back to -5 tells a stored 0 from no entry at all, which matters because a stored 0 is
  // what makes the site build at the next load.
  EXPECT_EQ(engine::Prefs::GetInt(std::string(kKey) + "_money", -5), 0);
  EXPECT_TRUE(SignGone());
}

TEST_F(RoadSignTest, ASignOwedNothingAtLoadBuildsItsSiteSilently) {
  struct Case {
    const char* suffix;
    int value;
  };
  // Either entry alone is enough: nothing left to pay, or the unlock flag. Both end with a stored
  // remainder of 0 and the balance of 100 untouched, although the sign asks 50.
  for (const Case c : {Case{"_money", 0}, Case{"_unlock", 1}}) {
    SCOPED_TRACE(c.suffix);
    RestartWorld();
    Prefs().DeleteAll();
    Reset();
    MakeAudio();
    Prefs().SetInt(std::string(kKey) + c.suffix, c.value);
    OpenSign(50, 100);

    EXPECT_TRUE(site->isBuilt());
    EXPECT_TRUE(SignGone());
    EXPECT_EQ(Taps(), 0) << "no sound";
    EXPECT_EQ(CurrentGame::money(), 100);
    EXPECT_EQ(engine::Prefs::GetInt(std::string(kKey) + "_money", -5), 0);
  }
}

TEST_F(RoadSignTest, PartOfThePriceSurvivesARestartAndAStoredAmountAboveThePriceRaisesIt) {
  OpenSign(40, 100);
  StepOn();
  // Eight steps are 0.16 s against an interval of 5 / 40 = 0.125 s, so some of the price is paid
  // but far from all of it.
  StepPhysicsSteps(8);
  const int left = engine::Prefs::GetInt(std::string(kKey) + "_money", -5);
  ASSERT_GT(left, 0);
  ASSERT_LT(left, 40);

  // The store is deliberately not cleared here, since the remainder in it is what the new world
  // must pick up.
  RestartWorld();
  Reset();
  RoadMoneyInteractor& again = OpenSign(40, 100);
  EXPECT_EQ(again.moneyText->text, std::to_string(left));
  EXPECT_FLOAT_EQ(again.fillImage->GetFillAmount(), static_cast<float>(40 - left) / 40.0f);

  RestartWorld();
  Prefs().SetInt(std::string(kKey) + "_money", 80);
  Reset();
  RoadMoneyInteractor& raised = OpenSign(40, 100);
  // The price grows to the stored 80, so the ring shows (80 - 80) / 80 = 0. Keeping 40 would give
  // a negative fill.
  EXPECT_EQ(raised.moneyAmount, 80);
  EXPECT_FLOAT_EQ(raised.fillImage->GetFillAmount(), 0.0f);
}

TEST_F(RoadSignTest, APricelessSignSwitchesBetweenTicketAndRewardedWithTheTicketCount) {
  RoadMoneyInteractor& sign = OpenSign(-1);
  EXPECT_TRUE(Shown(sign.rewardedAdIcon.Get()));
  EXPECT_FALSE(Shown(sign.ticketIcon.Get()));
  EXPECT_FALSE(Shown(sign._icon.Get()));
  EXPECT_FALSE(Shown(sign.moneyText.Get()));
  EXPECT_FALSE(Shown(sign.loadIcon.Get()));

  // No frame is stepped between the change and the checks, so the icons have to switch within
  // SetTicket itself.
  CurrentGame::SetTicket(1);
  EXPECT_TRUE(Shown(sign.ticketIcon.Get()));
  EXPECT_FALSE(Shown(sign.rewardedAdIcon.Get()));

  CurrentGame::SetTicket(0);
  EXPECT_TRUE(Shown(sign.rewardedAdIcon.Get()));
  EXPECT_FALSE(Shown(sign.ticketIcon.Get()));
}

TEST_F(RoadSignTest, AMoneySignShowsThePriceAndNoModeIcon) {
  RoadMoneyInteractor& sign = OpenSign(25);
  CurrentGame::SetTicket(3);
  EXPECT_TRUE(Shown(sign._icon.Get()));
  EXPECT_TRUE(Shown(sign.moneyText.Get()));
  EXPECT_EQ(sign.moneyText->text, "25");
  EXPECT_FALSE(Shown(sign.ticketIcon.Get()));
  EXPECT_FALSE(Shown(sign.rewardedAdIcon.Get()));
}

TEST_F(RoadSignTest, ATicketSignFillsItsRingThenSpendsOneTicketAndBuilds) {
  MakeAudio();
  RoadMoneyInteractor& sign = OpenSign(-1);
  CurrentGame::SetTicket(2);
  StepOn();
  // The ring needs more than 0.5 s and at most 0.9 s to fill. The site is built when it is full,
  // and one of the two tickets is spent then, not on arrival.
  StepSeconds(0.5);
  EXPECT_FALSE(site->isBuilt());
  EXPECT_GT(sign.fillImage->GetFillAmount(), 0.0f);
  StepSeconds(0.4);

  EXPECT_TRUE(site->isBuilt());
  EXPECT_EQ(CurrentGame::ticket(), 1);
  EXPECT_EQ(Taps(), 1) << "clip 1 once";
  EXPECT_TRUE(SignGone());
}

TEST_F(RoadSignTest, WithoutATicketTheRingFillsAndWaitsAndLeavingEmptiesItInAFifthOfASecond) {
  RoadMoneyInteractor& sign = OpenSign(-1);
  StepOn();
  StepSeconds(1.5);
  EXPECT_FLOAT_EQ(sign.fillImage->GetFillAmount(), 1.0f);
  EXPECT_FALSE(site->isBuilt());

  StepOff();
  // After 0.1 s the ring must still be partly full, and after 0.25 s, past the fifth of a second,
  // it must be empty.
  StepSeconds(0.1);
  EXPECT_GT(sign.fillImage->GetFillAmount(), 0.0f);
  StepSeconds(0.15);
  EXPECT_FLOAT_EQ(sign.fillImage->GetFillAmount(), 0.0f);
  EXPECT_FALSE(site->isBuilt());
}

TEST_F(RoadSignTest, APricelessSignOfASiteThatIsNotAvailableIgnoresThePlayer) {
  RoadMoneyInteractor& sign = OpenSign(-1);
  CurrentGame::SetTicket(1);
  // With a ticket in hand, availability is the one thing that holds the site back, so neither the
  // ring nor the ticket count may move.
  site->available = false;
  StepOn();
  StepSeconds(1.5);
  EXPECT_FLOAT_EQ(sign.fillImage->GetFillAmount(), 0.0f);
  EXPECT_FALSE(site->isBuilt());
  EXPECT_EQ(CurrentGame::ticket(), 1);
}

TEST_F(RoadSignTest, ASuccessfulRewardedVideoBuildsAPricelessSite) {
  MakeAudio();
  RoadMoneyInteractor& sign = OpenSign(-1);
  // The callback is called directly, with no video and no player on the sign, so building must not
  // depend on either.
  sign.RewardedVideoCallback(true);
  EXPECT_TRUE(site->isBuilt());
  EXPECT_EQ(Taps(), 1);
}

}  // namespace
