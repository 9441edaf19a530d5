#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneNode.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "framework/core/CurrentGame.h"
#include "framework/core/GameManager.h"
#include "game/player/SegwayPopup.h"
#include "game/player/SegwayPowerup.h"
#include "services/LocalPublisherBackend.h"
#include "services/PublisherServices.h"
#include "tests/game/player/ResourceTestScene.h"

namespace {

using isles::SegwayPopup;

constexpr const char* kPopupPath = "templates/ui/SegwayPopup";

class SegwayPopupTest : public resourcetest::ResourceScene {
 protected:
  // Show hands nothing back here, so the popup is fetched from the static pointer. Throwing on
  // null ends the test before anything is dereferenced.
  SegwayPopup& ShowPopup() {
    SegwayPopup::Show(kPopupPath);
    if (!SegwayPopup::instance) throw std::runtime_error("no Segway popup was shown");
    return *SegwayPopup::instance;
  }

  static float PanelY(SegwayPopup& popup) { return popup.insideRect->GetAnchoredPosition().y; }

  // Keeps the order in which the events were recorded, which the accept test relies on.
  std::vector<std::string> EventNames() {
    std::vector<std::string> names;
    for (const auto& event : isles::PublisherServices::Local()->Analytics().Events()) names.push_back(event.name);
    return names;
  }
};

TEST_F(SegwayPopupTest, TheOfferStatesTheRideLengthFromTheRidesTakenSoFar) {
  const struct {
    int rides;
    const char* text;
  } cases[] = {{0, "FOR  120  SECONDS!"},
               {1, "FOR  135  SECONDS!"},
               {2, "FOR  150  SECONDS!"},
               {4, "FOR  180  SECONDS!"},
               {9, "FOR  180  SECONDS!"}};
  for (const auto& c : cases) {
    engine::Prefs::SetInt("SegwayCount", c.rides);
    SegwayPopup& popup = ShowPopup();
    EXPECT_EQ(popup.titleText->text, c.text) << c.rides << " rides";
  }
}

TEST_F(SegwayPopupTest, ShowingAgainReusesTheOnePopupAndSlidesItInAgain) {
  SegwayPopup& first = ShowPopup();
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(PanelY(first), SegwayPopup::kShownY);

  // Cleared by hand to prove that showing the popup again re-arms it.
  first.canInteract = false;
  SegwayPopup& second = ShowPopup();
  EXPECT_EQ(&second, &first);
  EXPECT_TRUE(second.canInteract);
  EXPECT_FLOAT_EQ(PanelY(second), SegwayPopup::kHiddenY) << "the slide starts again from below";
  // Equal addresses alone wouldn't reveal a stray second copy, so the whole world is searched.
  std::vector<engine::SceneNode*> popups;
  World().WalkNodes([&](engine::SceneNode& node) {
    if (node.GetComponent<SegwayPopup>() != nullptr) popups.push_back(&node);
  });
  EXPECT_EQ(popups.size(), 1u);
  EXPECT_EQ(second.GetNode().GetName(), kPopupPath);
}

TEST_F(SegwayPopupTest, ThePanelSlidesInAndOutWhileGameTimeIsStopped) {
  // At scale 0 a slide driven by game time would stand still; reaching the shown position proves
  // that it runs on unscaled time.
  engine::Time::SetTimeScale(0.0f);
  SegwayPopup& popup = ShowPopup();
  // A Ref turns false when its node is removed. The plain popup reference can't be used for that
  // check, because it is no longer valid after the removal.
  const engine::Ref<engine::SceneNode> node(popup.GetNode());
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(PanelY(popup), SegwayPopup::kShownY);

  SegwayPopup::hide();
  StepSeconds(0.5);
  EXPECT_FALSE(SegwayPopup::instance);
  EXPECT_FALSE(node) << "the popup's node is removed once it has slid out";
  // The time scale is static state and must be put back for later tests. The checks after the stop
  // are EXPECTs, which don't leave the function on failure.
  engine::Time::SetTimeScale(1.0f);
}

class SegwayAcceptTest : public SegwayPopupTest {
 protected:
  // The pickup exists before the manager that points to it. Island 3 is the level that the
  // reported events must carry.
  SegwayAcceptTest() {
    pickup = &CreateNode("SegwayPowerup");
    engine::SceneNode& managerNode = CreateNode("GameManager");
    managerNode.AddComponent<isles::GameManager>().segwayPowerup = pickup;
    player = &MakePlayerStack().GetNode();
    isles::CurrentGame::SetIsland(3);
    StepFrame();
  }

  isles::GamePlayer& Player() { return *player->GetComponent<isles::GamePlayer>(); }

  engine::SceneNode* pickup = nullptr;
  engine::SceneNode* player = nullptr;
};

TEST_F(SegwayAcceptTest, AcceptingStartsTheRideHidesPopupAndPickupAndReportsWatchedBeforeClicked) {
  SegwayPopup& popup = ShowPopup();
  StepSeconds(0.5);
  ASSERT_TRUE(popup.rewardedButton);
  ASSERT_TRUE(pickup->IsActiveSelf());

  // Pressing the real button also covers its connection to the popup. No time is stepped before
  // the next checks, so the reward has to be granted within the click.
  ASSERT_TRUE(popup.rewardedButton->GetComponent<engine::Button>()->Click());
  EXPECT_TRUE(Player().isSegwayActive);
  EXPECT_FALSE(pickup->IsActiveSelf());
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"segway_rewarded_watched", "segway_rewarded_button_clicked"}));
  for (const auto& event : isles::PublisherServices::Local()->Analytics().Events()) EXPECT_EQ(event.level, 3);

  // Called directly, bypassing the button, so the method itself must turn the second press away.
  popup.RewardedButtonClicked();
  EXPECT_EQ(EventNames().size(), 2u) << "a second press while the grant is under way is ignored";

  StepSeconds(0.5);
  EXPECT_FALSE(SegwayPopup::instance);
}

TEST_F(SegwayAcceptTest, OnlyWorkingButtonsShowTheyAnswerOnceSettledAndNoThanksLeavesThePickup) {
  SegwayPopup& popup = ShowPopup();
  engine::Button& accept = *popup.rewardedButton->GetComponent<engine::Button>();
  EXPECT_FALSE(accept.Click()) << "sliding in";
  StepSeconds(SegwayPopup::kSlideSeconds + 0.05);
  EXPECT_FALSE(popup.ticketButton->IsActiveInHierarchy()) << "the ticket button does nothing, so it is not shown";

  engine::SceneNode* decline = popup.GetNode().FindChild("Panel/Decline");
  ASSERT_NE(decline, nullptr);
  ASSERT_TRUE(decline->GetComponent<engine::Button>()->Click());
  EXPECT_FALSE(popup.IsOpen());
  EXPECT_FALSE(accept.Click()) << "sliding away";
  StepSeconds(0.5);
  EXPECT_FALSE(SegwayPopup::instance);
  EXPECT_FALSE(Player().isSegwayActive);
  EXPECT_TRUE(pickup->IsActiveSelf()) << "declining leaves the pick-up for later";
  EXPECT_TRUE(EventNames().empty());
}

TEST_F(SegwayAcceptTest, AFailedRewardReArmsTheOffer) {
  SegwayPopup& popup = ShowPopup();
  // Puts the popup in the state of a press awaiting its result; the failed reward must then open
  // it for another try.
  popup.canInteract = false;
  popup.RewardedVideoCallback(false);
  EXPECT_TRUE(popup.canInteract);
  EXPECT_FALSE(Player().isSegwayActive);
  EXPECT_TRUE(EventNames().empty());
}

class SegwayPickupTest : public SegwayAcceptTest {
 protected:
  // The base constructor has already stepped a frame, so the components added here get one of
  // their own before a test moves the player.
  SegwayPickupTest() {
    pickup->SetPosition({10.0f, 0.0f, 0.0f});
    auto& volume = pickup->AddComponent<engine::SphereCollider>();
    volume.SetTrigger(true);
    volume.SetRadius(1.0f);
    powerup = &pickup->AddComponent<isles::SegwayPowerup>();
    powerup->resourcePath = kPopupPath;
    player->AddComponent<engine::PhysicsBody>().SetKinematic(true);
    player->AddComponent<engine::SphereCollider>().SetRadius(0.5f);
    StepFrame();
  }

  // Jumps the player onto the pickup. The physics steps are what notice the contact, so setting
  // the position alone would do nothing.
  void WalkOn() {
    player->SetPosition(pickup->GetPosition());
    StepPhysicsSteps(2);
  }
  // Leaves 20 units between the two, far more than the combined radii of 1.5.
  void WalkOff() {
    player->SetPosition({-10.0f, 0.0f, 0.0f});
    StepPhysicsSteps(2);
  }

  isles::SegwayPowerup* powerup = nullptr;
};

TEST_F(SegwayPickupTest, WalkingOntoThePickupOffersTheRideAndWalkingOffSlidesTheOfferAway) {
  WalkOn();
  ASSERT_TRUE(SegwayPopup::instance);
  WalkOff();
  // Leaving the trigger starts the slide out; the instance is gone once that has finished.
  StepSeconds(0.5);
  EXPECT_FALSE(SegwayPopup::instance);
}

TEST_F(SegwayPickupTest, NoOfferIsMadeWhileInputIsLockedOrThePickupIsDisabled) {
  Player().isActive = false;
  WalkOn();
  EXPECT_FALSE(SegwayPopup::instance);
  // Ends the first contact, so that the next WalkOn counts as a new entry and tests the disable
  // flag on its own.
  WalkOff();

  Player().isActive = true;
  powerup->disable = true;
  WalkOn();
  EXPECT_FALSE(SegwayPopup::instance);
}

}  // namespace
