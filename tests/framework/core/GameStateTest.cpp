/*
 * Checks how money is formatted, how the stored game values are read and written, and how a
 * GameManager puts them into effect in a new world. CurrentGame's setters write to the preference
 * store and then reach the HUD, road signs, haptics or mixer, the first two through the Lazy
 * registry, so a test registers those objects before it calls a setter. RestartWorld gives a new
 * world over the same store, which separates what is saved from what lives only in a running
 * world. The GameManager tests build the manager on an inactive node and activate it last, because
 * its creation code reads the fields.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/camera/Camera.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Time.h"
#include "engine/input/Haptics.h"
#include "engine/ui/TextLabel.h"
#include "framework/core/CurrentGame.h"
#include "framework/core/GameManager.h"
#include "framework/core/Lazy.h"
#include "framework/core/ProductContainer.h"
#include "game/construction/GameShop.h"
#include "game/money/RoadMoneyInteractor.h"
#include "game/player/GamePlayer.h"
#include "game/ui/MainHud.h"
#include "tests/framework/core/ProductTestScene.h"
#include "tests/kit/WorldFixture.h"

namespace {

using isles::CurrentGame;
using isles::Lazy;

// One row: an amount and the exact text it must turn into.
struct ShortMoneyCase {
  double value;
  const char* text;
};

class ShortMoneyTest : public ::testing::TestWithParam<ShortMoneyCase> {};

TEST_P(ShortMoneyTest, FormatsWithAtMostTwoDecimalsAndAThousandsSuffix) {
  EXPECT_EQ(Lazy::ShortMoney(GetParam().value), GetParam().text);
}

// The rows cover the limits of the format. A negative amount shows as zero, 999 keeps its plain
// form and 1000 is the first to get a suffix. Decimals are rounded to two and trailing zeros
// dropped: 1234567 is 1.234567 million and gives "1.23M", while 1500 gives "1.5K" and not "1.50K".
// Amounts below a thousand are rounded too, so 12.345678 gives "12.35".
INSTANTIATE_TEST_SUITE_P(Table, ShortMoneyTest,
                         ::testing::Values(ShortMoneyCase{-5, "0"}, ShortMoneyCase{0, "0"},
                                           ShortMoneyCase{999, "999"}, ShortMoneyCase{1000, "1K"},
                                           ShortMoneyCase{1500, "1.5K"},
                                           // 999.999 rounds up to 1000 when formatted, within the same unit.
                                           ShortMoneyCase{999999, "1000K"}, ShortMoneyCase{1234567, "1.23M"},
                                           ShortMoneyCase{2500000000.0, "2.5B"},
                                           ShortMoneyCase{12.345678, "12.35"}));

// The index is the power of a thousand, so "T" at index 4 stands for 1000^4. The size is asserted
// first because a shorter table would make the read at index 16 run past its end.
TEST(LazyUnitsTest, HoldsTheSeventeenSuffixesInOrder) {
  ASSERT_EQ(Lazy::Units.size(), 17u);
  EXPECT_EQ(Lazy::Units[0], "");
  EXPECT_EQ(Lazy::Units[4], "T");
  EXPECT_EQ(Lazy::Units[5], "aa");
  EXPECT_EQ(Lazy::Units[16], "ll");
}

class CurrentGameTest : public testkit::WorldFixture {};

TEST_F(CurrentGameTest, AFreshStoreStartsWith30MoneyIsland1NoTicketsAndBothSwitchesOn) {
  EXPECT_EQ(CurrentGame::money(), 30);
  EXPECT_EQ(CurrentGame::island(), 1);
  EXPECT_EQ(CurrentGame::ticket(), 0);
  EXPECT_TRUE(CurrentGame::vibrate());
  EXPECT_TRUE(CurrentGame::SoundFx());
}

// The HUD has to be in the registry before the setters run, since they find it there. The store
// starts at 30 money, so adding 12 must give 42 both in the preferences and on the label.
TEST_F(CurrentGameTest, MoneyAndIslandAreStoredAndShownOnTheHud) {
  auto& hud = CreateNode("Hud").AddComponent<isles::MainHud>();
  hud.moneyText = &CreateNode("Money", &hud.GetNode()).AddComponent<engine::TextLabel>();
  hud.islandText = &CreateNode("Island", &hud.GetNode()).AddComponent<engine::TextLabel>();
  Lazy::mainHud = &hud;

  CurrentGame::SetMoney(CurrentGame::money() + 12);
  CurrentGame::SetIsland(3);

  EXPECT_EQ(Prefs().GetInt("money", 0), 42);
  EXPECT_EQ(hud.moneyText->text, "42");
  EXPECT_EQ(Prefs().GetInt("island", 0), 3);
  EXPECT_EQ(hud.islandText->text, "3");
}

// Nothing is registered in Lazy here, so the setters have to cope with an empty HUD and an empty
// shop entry and still save.
TEST_F(CurrentGameTest, WithoutAHudOrAGameShopTheSettersOnlyStore) {
  CurrentGame::SetMoney(7);
  CurrentGame::SetIsland(2);
  CurrentGame::SetTicket(4);
  EXPECT_EQ(CurrentGame::money(), 7);
  EXPECT_EQ(CurrentGame::island(), 2);
  EXPECT_EQ(CurrentGame::ticket(), 4);
}

// A road sign that only counts its refreshes, so a test can tell one call from none or from two.
class CountingSign final : public isles::RoadMoneyInteractor {
 public:
  int refreshes = 0;
  void Refresh() override { ++refreshes; }
};

// Three signs mark out the reach of the refresh: one directly under the shop, one below an
// inactive node in the shop, and one outside it. The inactive branch counts because its sign would
// otherwise show an old ticket number when it is revealed.
TEST_F(CurrentGameTest, ChangingTicketsRefreshesEveryRoadSignUnderTheGameShopHiddenOnesToo) {
  auto& shop = CreateNode("Shop").AddComponent<isles::GameShop>();
  Lazy::gameShop = &shop;
  auto& shown = CreateNode("Sign", &shop.GetNode()).AddComponent<CountingSign>();
  engine::SceneNode& hiddenArea = CreateNode("Hidden", &shop.GetNode());
  auto& hidden = CreateNode("Sign", &hiddenArea).AddComponent<CountingSign>();
  hiddenArea.SetActive(false);
  auto& outside = CreateNode("Elsewhere").AddComponent<CountingSign>();

  CurrentGame::SetTicket(1);

  EXPECT_EQ(Prefs().GetInt("ticket", 0), 1);
  EXPECT_EQ(shown.refreshes, 1);
  EXPECT_EQ(hidden.refreshes, 1);
  EXPECT_EQ(outside.refreshes, 0);
}

TEST_F(CurrentGameTest, SwitchingVibrationOffStopsHapticTaps) {
  engine::Haptics& haptics = World().GetSystem<engine::Haptics>();
  CurrentGame::SetVibrate(false);
  haptics.LightTap();
  EXPECT_FALSE(CurrentGame::vibrate());
  // The fallback is the opposite of the expected value, so a missing key fails the check instead
  // of passing by default. The read after switching on does the same with 0.
  EXPECT_EQ(Prefs().GetInt("vibrate", 1), 0);
  EXPECT_EQ(haptics.LightTapCount(), 0);

  CurrentGame::SetVibrate(true);
  haptics.LightTap();
  EXPECT_EQ(haptics.LightTapCount(), 1);
  EXPECT_EQ(Prefs().GetInt("vibrate", 0), 1);
}

// No frame is stepped between the setter and the volume check, so the mixer must be changed within
// the call itself.
TEST_F(CurrentGameTest, SwitchingSoundOffSilencesAllAudioAtOnce) {
  engine::AudioMixer& mixer = World().GetSystem<engine::AudioMixer>();
  CurrentGame::SetSoundFx(false);
  EXPECT_FALSE(CurrentGame::SoundFx());
  EXPECT_EQ(mixer.GetMasterVolume(), 0.0f);
  CurrentGame::SetSoundFx(true);
  EXPECT_TRUE(CurrentGame::SoundFx());
  EXPECT_EQ(mixer.GetMasterVolume(), 1.0f);
}

// The values go straight into the store, past the setters. A 2 reads as off, so the getter
// compares with 1 and does not take any non-zero number as on.
TEST_F(CurrentGameTest, OnlyAStoredOneReadsAsOn) {
  Prefs().SetInt("vibrate", 2);
  Prefs().SetInt("SoundFx", 0);
  EXPECT_FALSE(CurrentGame::vibrate());
  EXPECT_FALSE(CurrentGame::SoundFx());
}

// The second check goes further than the first: the entry's id is back at its default, so the
// registry holds no leftover id from the old world.
TEST_F(CurrentGameTest, RegistryEntriesDoNotOutliveTheirWorld) {
  auto& hud = CreateNode("Hud").AddComponent<isles::MainHud>();
  Lazy::mainHud = &hud;
  RestartWorld();
  EXPECT_FALSE(Lazy::mainHud);
  EXPECT_EQ(Lazy::mainHud.GetObjectId(), engine::ObjectId{});
}

class GameManagerTest : public coretest::ProductTest {
 protected:
  // With `withPickup` false both the manager's field and `pickup` stay null, so tests that read
  // `pickup` need the default. The position {1, 2, 3} is what the place table expects when the
  // manager leaves the pickup where it stands.
  isles::GameManager& MakeManager(bool withPickup = true) {
    engine::SceneNode& node = CreateNode("GameManager");
    node.SetActive(false);  // fields first, as the scene loader sets them before creation runs
    auto& manager = node.AddComponent<isles::GameManager>();
    if (withPickup) {
      pickup = &CreateNode("Segway");
      pickup->SetPosition({1, 2, 3});
      pickup->SetActive(false);
      manager.segwayPowerup = pickup;
    }
    node.SetActive(true);
    return manager;
  }
  engine::SceneNode* pickup = nullptr;
};

// The frame rate is first set to 30 so that the 60 can only come from the manager. The tagged
// camera is made before the manager, so it is there to be found when the manager's creation code
// runs.
TEST_F(GameManagerTest, CreationFixesTheFrameRateAndRegistersTheManagerAndTheMainCamera) {
  engine::Time::SetTargetFrameRate(30);
  engine::SceneNode& cameraNode = CreateNode("Main Camera");
  cameraNode.SetTag("MainCamera");
  cameraNode.AddComponent<engine::Camera>();

  isles::GameManager& manager = MakeManager();

  EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
  EXPECT_EQ(Lazy::gameManager, &manager);
  EXPECT_EQ(Lazy::mainCameraTransform, &cameraNode);
}

TEST_F(GameManagerTest, TheSegwayPickupShowsTwoSecondsAfterStartAndAfterEachRestart) {
  isles::GameManager& manager = MakeManager();
  // The two steps enclose the delay: 1.9 s is just short of it and 1.9 + 0.2 = 2.1 s is just past
  // it. The second round measures the same way from the restart.
  StepSeconds(1.9);
  EXPECT_FALSE(pickup->IsActiveSelf());
  StepSeconds(0.2);
  EXPECT_TRUE(pickup->IsActiveSelf());
  EXPECT_FALSE(manager.isSegwayTimerActive);

  pickup->SetActive(false);  // a ride was accepted
  manager.StartSegwayPowerUpTimer();
  StepSeconds(1.9);
  EXPECT_FALSE(pickup->IsActiveSelf());
  StepSeconds(0.2);
  EXPECT_TRUE(pickup->IsActiveSelf());
}

struct SwitchesCase {
  bool sound;
  bool vibrate;
};

// Takes the manager helpers from GameManagerTest and the row from WithParamInterface, because
// TestWithParam would bring in a second Test base.
class StoredSwitchesTest : public GameManagerTest, public ::testing::WithParamInterface<SwitchesCase> {};

TEST_P(StoredSwitchesTest, ANewRunPutsTheStoredSwitchesIntoEffect) {
  CurrentGame::SetSoundFx(GetParam().sound);
  CurrentGame::SetVibrate(GetParam().vibrate);
  RestartWorld();  // a relaunch: a new world over the same save, with its mixer and haptics fresh

  MakeManager(false);

  EXPECT_EQ(World().GetSystem<engine::AudioMixer>().GetMasterVolume(), GetParam().sound ? 1.0f : 0.0f);
  EXPECT_EQ(World().GetSystem<engine::Haptics>().IsEnabled(), GetParam().vibrate);
}

INSTANTIATE_TEST_SUITE_P(Table, StoredSwitchesTest,
                         ::testing::Values(SwitchesCase{false, false}, SwitchesCase{false, true},
                                           SwitchesCase{true, false}, SwitchesCase{true, true}),
                         [](const ::testing::TestParamInfo<SwitchesCase>& info) {
                           // The std::string around the first part is needed, as two character
                           // pointers can't be added. The row {true, false} gives the name
                           // "SoundOnVibrationOff".
                           return std::string(info.param.sound ? "SoundOn" : "SoundOff") +
                                  (info.param.vibrate ? "VibrationOn" : "VibrationOff");
                         });

// Applying the defaults must not save them: both keys are still absent after the manager has been
// created.
TEST_F(GameManagerTest, AFreshSaveStartsWithSoundAndHapticsOnAndStoresNoSwitch) {
  MakeManager(false);
  EXPECT_EQ(World().GetSystem<engine::AudioMixer>().GetMasterVolume(), 1.0f);
  EXPECT_TRUE(World().GetSystem<engine::Haptics>().IsEnabled());
  EXPECT_FALSE(Prefs().HasKey("SoundFx"));
  EXPECT_FALSE(Prefs().HasKey("vibrate"));
}

// One row: the stored island number and where the pickup must then stand.
struct SegwayPlace {
  int bigIsland;  // 0: key absent
  engine::Vec3 position;
};

class SegwayPositionTest : public GameManagerTest, public ::testing::WithParamInterface<SegwayPlace> {};

// The key has to be written before MakeManager, so that the manager finds it from its creation on.
// One frame then passes before the position is read.
TEST_P(SegwayPositionTest, ThePickupStandsAtTheFurthestUnlockedBigIsland) {
  if (GetParam().bigIsland != 0) Prefs().SetInt("big_island_unlocked", GetParam().bigIsland);
  MakeManager();
  StepFrame();
  const engine::Vec3 at = pickup->GetPosition();
  EXPECT_NEAR(at.x, GetParam().position.x, 1e-4f);
  EXPECT_NEAR(at.y, GetParam().position.y, 1e-4f);
  EXPECT_NEAR(at.z, GetParam().position.z, 1e-4f);
}

// Only 2, 3 and 4 have a place of their own. A missing key, 1 and the out-of-table 5 leave the
// pickup at the {1, 2, 3} that MakeManager gave it.
INSTANTIATE_TEST_SUITE_P(Table, SegwayPositionTest,
                         ::testing::Values(SegwayPlace{0, {1, 2, 3}}, SegwayPlace{1, {1, 2, 3}},
                                           SegwayPlace{2, {3, 0.27f, -70.5f}}, SegwayPlace{3, {3, 0.27f, -116}},
                                           SegwayPlace{4, {3, 0.27f, -161}}, SegwayPlace{5, {1, 2, 3}}));

TEST_F(GameManagerTest, GivingProductsHandsTheGamePlayerTwelveOfTheKindBeyondItsCapacity) {
  isles::GameManager& manager = MakeManager(false);
  manager.products = {&Kind("Stone"), &Kind("Log")};
  engine::SceneNode& playerNode = CreateNode("Player");
  // Eight is less than the twelve handed over, which shows that the gift is not cut down to the
  // free room. Index 1 picks the second entry of `products`, the log.
  playerNode.AddComponent<coretest::FixedCapacitySequencer>().capacity = 8;
  auto& carried = playerNode.AddComponent<isles::ProductContainer>();
  Lazy::gamePlayer = &playerNode.AddComponent<isles::GamePlayer>();

  manager.GiveProductToPlayer(1);

  EXPECT_EQ(carried.productCount(), 12);
  EXPECT_EQ(Names(carried), std::vector<std::string>(12, "Log"));
  EXPECT_EQ(carried.products.back()->GetNode().GetParent(), &playerNode);
}

// With one kind listed, 3 lies past the end and -1 before the start. Both must be turned down
// before the list is indexed, and the log names the index that was asked for.
TEST_F(GameManagerTest, GivingAKindThatIsNotListedChangesNothing) {
  isles::GameManager& manager = MakeManager(false);
  manager.products = {&Kind("Log")};
  engine::SceneNode& playerNode = CreateNode("Player");
  auto& carried = playerNode.AddComponent<isles::ProductContainer>();
  Lazy::gamePlayer = &playerNode.AddComponent<isles::GamePlayer>();

  manager.GiveProductToPlayer(3);
  manager.GiveProductToPlayer(-1);

  EXPECT_EQ(carried.productCount(), 0);
  EXPECT_TRUE(Log().Has("no product kind at index 3"));
}

}  // namespace
