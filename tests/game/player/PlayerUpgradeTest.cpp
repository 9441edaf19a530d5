#include <string>

#include <gtest/gtest.h>

#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/MethodInfo.h"
#include "engine/ui/TextLabel.h"

#include "tests/game/player/PlayerTestScene.h"

namespace {

class PlayerUpgradeTest : public playertest::PlayerTest {
 protected:
  void SetUp() override {
    MakeMainCamera();
    hud = &MakeHud();
    MakePlayer();
  }
  isles::MainHud* hud = nullptr;
};

// One row of the speed table. Levels 1 to 4 climb by 0.25, from 5.25 to 6.0. In the level 5 row
// the speed stays at 5.5, the value the player had before the call, yet 5 is still expected in the
// preferences.
struct SpeedCase {
  int level;
  float speed;
};

class SpeedLevelTest : public PlayerUpgradeTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedLevelTest, ASpeedLevelSetsTheTopSpeedFromTheTableAndIsRecorded) {
  player->SetPlayerSpeed(GetParam().level);
  EXPECT_FLOAT_EQ(player->speed, GetParam().speed);
  EXPECT_EQ(Prefs().GetInt("SetPlayerSpeed", 0), GetParam().level);
}

INSTANTIATE_TEST_SUITE_P(Levels, SpeedLevelTest,
                         ::testing::Values(SpeedCase{1, 5.25f}, SpeedCase{2, 5.5f}, SpeedCase{3, 5.75f},
                                           SpeedCase{4, 6.0f}, SpeedCase{5, 5.5f}));  // beyond the table: unchanged

struct CarryCase {
  int level;
  int capacity;
};

class CarryLevelTest : public PlayerUpgradeTest, public ::testing::WithParamInterface<CarryCase> {};

TEST_P(CarryLevelTest, ACarryLevelSetsTheCapacityFromTheTableAndRefreshesTheCounter) {
  player->SetPlayerCarryCapacity(GetParam().level);
  EXPECT_EQ(sequencer->capacity, GetParam().capacity);
  // The 0 is the carried count: nothing has been picked up, so level 4 must read "0/24".
  EXPECT_EQ(hud->inventoryText->text, "0/" + std::to_string(GetParam().capacity));
  EXPECT_EQ(Prefs().GetInt("SetPlayerCarryCapacity", 0), GetParam().level);
}

// The table rows follow 8 + 4 * level: 12, 24 and 36 for levels 1, 4 and 7.
INSTANTIATE_TEST_SUITE_P(Levels, CarryLevelTest,
                         ::testing::Values(CarryCase{1, 12}, CarryCase{4, 24}, CarryCase{7, 36},
                                           CarryCase{8, 8}));  // beyond the table: unchanged

// Applying and storing are separate rules: capacity level 2 over a stored 5 gives 16, but the
// stored 5 must survive.
TEST_F(PlayerUpgradeTest, ALowerLevelAppliesButTheHighestStoredLevelStays) {
  Prefs().SetInt("SetPlayerCarryCapacity", 5);
  Prefs().SetInt("SetPlayerSpeed", 4);
  player->SetPlayerCarryCapacity(2);
  player->SetPlayerSpeed(1);
  EXPECT_EQ(sequencer->capacity, 16);
  EXPECT_FLOAT_EQ(player->speed, 5.25f);
  EXPECT_EQ(Prefs().GetInt("SetPlayerCarryCapacity", 0), 5);
  EXPECT_EQ(Prefs().GetInt("SetPlayerSpeed", 0), 4);
}

TEST_F(PlayerUpgradeTest, TheUpgradeHooksAreCallableByName) {
  const engine::ClassInfo* info = engine::TypeRegistry::Global().FindClass("GamePlayer");
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->HasConfigurableMark());
  const engine::MethodInfo* carry = info->FindMethod("SetPlayerCarryCapacity");
  const engine::MethodInfo* speed = info->FindMethod("SetPlayerSpeed");
  ASSERT_NE(carry, nullptr);
  ASSERT_NE(speed, nullptr);
  // The level goes in as a plain int and a true result means the call was made. Level 3 gives
  // capacity 20 and level 4 gives speed 6.0, the same as direct calls.
  EXPECT_TRUE(carry->Invoke(*player, 3));
  EXPECT_TRUE(speed->Invoke(*player, 4));
  EXPECT_EQ(sequencer->capacity, 20);
  EXPECT_FLOAT_EQ(player->speed, 6.0f);
}

}  // namespace
