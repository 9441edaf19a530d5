/*
 * Checks that stored upgrade levels travel from the preferences through an Upgrader to the
 * player's speed and carrying capacity, both at start and on a later purchase.
 */
#include <gtest/gtest.h>

#include "framework/upgrades/Upgrader.h"
#include "tests/game/player/PlayerTestScene.h"

namespace {

class PlayerUpgradeEffectTest : public playertest::PlayerTest {};

TEST_F(PlayerUpgradeEffectTest, BoughtSpeedAndCapacityLevelsReachThePlayerOneFrameAfterStart) {
  MakeMainCamera();
  MakeHud();
  MakePlayer();
  const float startSpeed = player->speed;
  const int startCapacity = sequencer->capacity;
  // Stored before the upgrader exists, as if bought in an earlier session. Level 3 should select
  // kSpeedTable[3] and level 2 kCarryTable[2].
  Prefs().SetInt("speed_upgrade_level", 3);
  Prefs().SetInt("capacity_upgrade_level", 2);

  auto& upgrader = CreateNode("PlayerUpgrades").AddComponent<isles::Upgrader>();
  for (auto [id, method] : {std::pair{"speed", "SetPlayerSpeed"}, std::pair{"capacity", "SetPlayerCarryCapacity"}}) {
    isles::UpgradeItem item;
    item.id = id;
    item.methodConfig = {"", "GamePlayer", method};
    item.infos.resize(4);
    upgrader.upgrades.push_back(item);
  }
  EXPECT_FLOAT_EQ(player->speed, startSpeed);
  EXPECT_EQ(sequencer->capacity, startCapacity);

  StepFrame();
  EXPECT_FLOAT_EQ(player->speed, isles::GamePlayer::kSpeedTable[3]);
  EXPECT_EQ(sequencer->capacity, isles::GamePlayer::kCarryTable[2]);

  // Changing the level while running takes effect at once, without another frame.
  upgrader.upgrades[1].SetCurrentLevel(3);
  EXPECT_EQ(sequencer->capacity, isles::GamePlayer::kCarryTable[3]);
}

}  // namespace
