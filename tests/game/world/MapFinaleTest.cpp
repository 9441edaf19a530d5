/*
 * Drives the map's closing show through simulated time and checks its stages in order: the shown
 * flag is stored, the finale camera takes over, fireworks go off, the tour runs, then the follow
 * camera returns and the summary popup opens. The fixture builds the player, joystick and site
 * with short timings, so the steps of a test land between two stages. Results are read from the
 * preferences, the shown camera's name, the particle effects in the world and the popup's static
 * instance. The later tests cover the figures behind that popup: their text form, the counters,
 * and the clock that saves play time.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/VirtualJoystick.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "framework/construction/ConstructorBase.h"
#include "framework/core/CurrentGame.h"
#include "game/GameTypes.h"
#include "game/player/Player.h"
#include "game/ui/FinaleSummaryPopup.h"
#include "game/world/MapFinale.h"
#include "game/world/PlayStats.h"
#include "tests/game/world/CameraFocusScene.h"
#include "tests/kit/SceneJson.h"

namespace {

using isles::FinaleSummaryPopup;
using isles::MapFinale;
using isles::PlayStats;

class MapFinaleTest : public gameworldtest::CameraFocusScene {
 protected:
  void SetUp() override {
    engine::TypeRegistry::Global().Use(&isles::RegisterGameTypes);
    CameraFocusScene::SetUp();
    // The template holds a single ParticleEffect, so each volley adds exactly one to what
    // Fireworks() finds and tests can count volleys by counting effects.
    testkit::ProvideResourceJson("templates/effects/Fireworks", R"({"name": "Fireworks", "components": [
        {"type": "ParticleEffect", "fields": {"burstCount": 10, "emissionRate": 0}}]})");
    auto& controls = player->AddComponent<isles::Player>();
    stick = &CreateNode("Joystick").AddComponent<engine::VirtualJoystick>();
    controls.joystick = stick;

    engine::SceneNode& site = CreateNode("S_Crown");
    site.SetPosition({0.0f, 0.0f, -40.0f});
    finale = &site.AddComponent<MapFinale>();
    // Three stops make two legs. The site stands at the last stop, so the tour ends over it.
    finale->tourStops = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -20.0f}, {0.0f, 0.0f, -40.0f}};
    finale->startDelay = 0.5f;
    finale->legSeconds = 1.0f;
    finale->holdSeconds = 0.5f;
    finale->fireworksSeconds = 0.5f;
    finale->blendDefinition = {engine::CameraBlendStyle::EaseInOut, 0.5f};
    finale->summaryDelay = 0.5f;
    // One frame lets the new components start before a test activates the finale.
    StepFrame();
  }

  // Collects every ParticleEffect in the world, not just the finale's, so adding another effect to
  // the scene would throw the volley counts off.
  static std::vector<engine::ParticleEffect*> Fireworks(engine::World& world) {
    std::vector<engine::ParticleEffect*> effects;
    world.FindComponents(effects);
    return effects;
  }
  std::string ShownName() const { return Shown() != nullptr ? Shown()->GetNode().GetName() : ""; }
  // A missing label reads "(none)", which keeps it apart from a label that is present but empty,
  // as noteText is expected to be below.
  static std::string Text(const engine::Ref<engine::TextLabel>& label) { return label ? label->text : "(none)"; }

  engine::VirtualJoystick* stick = nullptr;
  MapFinale* finale = nullptr;
};

TEST_F(MapFinaleTest, BuildingTheLastSiteSetsOffFireworksToursTheIslandsAndShowsTheSummaryOnce) {
  // 4250.6 s is one hour (3600), ten minutes (600) and 50.6 s; the fraction is dropped, hence
  // "1:10:50" in the popup.
  Prefs().SetFloat("PlayTime", 4250.6f);
  Prefs().SetInt("ProductsMade", 1234);
  Prefs().SetInt("MoneyEarned", 56789);
  Prefs().SetInt("StatsFromStart", 1);
  finale->Activate(true, true);
  EXPECT_EQ(Prefs().GetInt(MapFinale::kShownKey, 0), 1)
      << "stored at once: a game ended half-way is not celebrated twice";

  // 0.6 s is just past the 0.5 s startDelay: the finale camera is already the shown one, but its
  // 0.5 s blend is still running.
  StepSeconds(0.6);
  EXPECT_EQ(ShownName(), "vcam_Finale");
  EXPECT_TRUE(finale->Touring());
  EXPECT_TRUE(Fireworks(World()).empty()) << "the fireworks wait for the camera to frame the site";
  // Now 1.1 s in, past the delay and the blend together, so the first volley is out.
  StepSeconds(0.5);
  EXPECT_EQ(Fireworks(World()).size(), 1u);
  StepSeconds(1.5);  // the volley's rest and most of the first leg
  EXPECT_EQ(ShownName(), "vcam_Finale");
  StepSeconds(2.0);  // the rest of the tour: the second leg and its hold
  EXPECT_FALSE(finale->Touring());
  EXPECT_EQ(Fireworks(World()).size(), 2u) << "a second volley as the tour ends over the summit";
  EXPECT_EQ(FinaleSummaryPopup::instance.Get(), nullptr) << "the summary waits for the camera to come home";

  // Leaves room for the 0.5 s summaryDelay after the camera has gone home.
  StepSeconds(1.5);
  EXPECT_EQ(ShownName(), "FollowCam");
  FinaleSummaryPopup* popup = FinaleSummaryPopup::instance.Get();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Text(popup->playTimeText), "1:10:50");
  EXPECT_EQ(Text(popup->productsText), "1,234");
  EXPECT_EQ(Text(popup->moneyText), "56,789");
  EXPECT_EQ(Text(popup->sitesText), "0");
  EXPECT_EQ(Text(popup->noteText), "") << "counted from the start: nothing to excuse";

  popup->closeButton->Click();
  StepSeconds(0.5);
  EXPECT_EQ(FinaleSummaryPopup::instance.Get(), nullptr);
  // The second activation finds the stored flag, so neither a popup nor a third volley may appear.
  finale->Activate(true, true);
  StepSeconds(10.0);
  EXPECT_EQ(FinaleSummaryPopup::instance.Get(), nullptr) << "celebrated once";
  EXPECT_EQ(Fireworks(World()).size(), 2u);
}

TEST_F(MapFinaleTest, ASaveThatLoadsTheSiteBuiltIsFlaggedWithoutAShow) {
  // With false as the second argument the flag is still stored but the show is skipped. Ten
  // seconds is longer than the whole show takes with these timings.
  finale->Activate(true, false);
  EXPECT_EQ(Prefs().GetInt(MapFinale::kShownKey, 0), 1);
  StepSeconds(10.0);
  EXPECT_EQ(ShownName(), "FollowCam");
  EXPECT_EQ(FinaleSummaryPopup::instance.Get(), nullptr);
  EXPECT_TRUE(Fireworks(World()).empty());
}

TEST_F(MapFinaleTest, TouchingTheStickEndsTheTourAtOnceAndTheSummaryStillFollows) {
  finale->Activate(true, true);
  StepSeconds(1.5);
  ASSERT_TRUE(finale->Touring());
  stick->Hold({1.0f, 0.0f});
  StepFrame();
  EXPECT_FALSE(finale->Touring());
  StepSeconds(0.35);
  EXPECT_EQ(ShownName(), "FollowCam") << "back within the quick steering blend";
  stick->Release();
  // About 0.95 s has passed since the tour ended, more than the 0.5 s summaryDelay.
  StepSeconds(0.6);
  ASSERT_NE(FinaleSummaryPopup::instance.Get(), nullptr);
  EXPECT_EQ(Text(FinaleSummaryPopup::instance->noteText), "Counted since this version")
      << "no record of when counting began: the figures are partial";
}

TEST(PlayStatsText, PlayTimeAndCountsReadLikeAClockAndGroupedDigits) {
  struct Case {
    double seconds;
    const char* text;
  };
  // Hours appear only from 3600 s on, and minutes are padded only behind them: 36125 s is 10 h, 2
  // min and 5 s. Fractions are cut off and negative times read as zero.
  for (const Case& c : {Case{0.0, "0:00"}, Case{59.9, "0:59"}, Case{61.0, "1:01"}, Case{3599.0, "59:59"},
                        Case{3600.0, "1:00:00"}, Case{36125.0, "10:02:05"}, Case{-3.0, "0:00"}})
    EXPECT_EQ(PlayStats::PlayTimeText(c.seconds), c.text) << c.seconds;
  struct Count {
    long long value;
    const char* text;
  };
  for (const Count& c :
       {Count{0, "0"}, Count{999, "999"}, Count{1000, "1,000"}, Count{1234567, "1,234,567"}, Count{-4500, "-4,500"}})
    EXPECT_EQ(PlayStats::CountText(c.value), c.text) << c.value;
}

class PlayStatsTest : public testkit::WorldFixture {
 protected:
  PlayStatsTest() { engine::TypeRegistry::Global().Use(&isles::RegisterGameTypes); }
};

TEST_F(PlayStatsTest, GainsOfTheBalanceAreEarningsAndPaymentsAreNot) {
  // Only rises count: 30 to 100 earns 70, the drop to 40 earns nothing, and 40 to 65 earns 25,
  // which makes 95.
  isles::CurrentGame::SetMoney(100);  // from the fresh 30
  isles::CurrentGame::SetMoney(40);
  isles::CurrentGame::SetMoney(65);
  EXPECT_EQ(Prefs().GetInt(PlayStats::kMoneyKey, 0), 95);
  // The default is one product, so 1 + 3 gives 4; the negative count is ignored.
  PlayStats::CountProducts();
  PlayStats::CountProducts(3);
  PlayStats::CountProducts(-2);
  EXPECT_EQ(Prefs().GetInt(PlayStats::kProductsKey, 0), 4);
}

TEST_F(PlayStatsTest, WhetherCountingBeganWithTheGameIsDecidedOnceBySaveProgress) {
  engine::SceneNode& node = CreateNode("PlayClock");
  node.AddComponent<isles::PlayClock>();
  StepFrame();
  EXPECT_EQ(Prefs().GetInt(PlayStats::kFromStartKey, -1), 1) << "a fresh save";
  PlayStats::BeginCounting(true);
  EXPECT_EQ(Prefs().GetInt(PlayStats::kFromStartKey, -1), 1) << "decided once";
}

TEST_F(PlayStatsTest, AnOldSaveCountsFromNowAndTheClockWritesNowAndThenAndOnLosingFocus) {
  // A stored balance marks the save as already played, so the clock records 0 for counting from
  // the start.
  Prefs().SetInt("money", 500);
  isles::PlayClock& clock = CreateNode("PlayClock").AddComponent<isles::PlayClock>();
  StepSeconds(4.5);
  EXPECT_EQ(Prefs().GetInt(PlayStats::kFromStartKey, -1), 0);
  EXPECT_FALSE(Prefs().HasKey(PlayStats::kPlayTimeKey)) << "not written every frame";
  // 5.5 s have run, yet the stored time is about 5.0: the clock writes in batches and keeps the
  // rest pending.
  StepSeconds(1.0);
  EXPECT_NEAR(Prefs().GetFloat(PlayStats::kPlayTimeKey, 0.0f), 5.0f, 0.05f);
  StepSeconds(1.0);
  clock.OnApplicationFocus(false);
  EXPECT_NEAR(Prefs().GetFloat(PlayStats::kPlayTimeKey, 0.0f), 6.5f, 0.05f);
  // The summary adds the unsaved time to the stored time. Right after a write nothing is pending,
  // so the total stays 6.5 and is not counted twice.
  EXPECT_NEAR(PlayStats::Summary(World(), clock.Unsaved()).playSeconds, 6.5, 0.05);
}

}  // namespace
