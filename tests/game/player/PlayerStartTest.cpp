/*
 * Checks what the game player sets up from stored preferences as it starts: carry capacity, speed,
 * start position and the shared Lazy references. MakePlayer already runs the first frame, so each
 * test stores its keys first and then reads the results directly.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/Lazy.h"
#include "tests/game/player/PlayerTestScene.h"

namespace {

using playertest::PlayerTest;

TEST_F(PlayerTest, ANewGameCarriesEightRunsAtFiveAndAHalfAndStartsOnTheFirstIsland) {
  isles::GamePlayer& gamePlayer = MakePlayer();
  // The test sequencer begins at 5, so 8 proves that the player wrote the capacity.
  EXPECT_EQ(sequencer->capacity, 8);
  EXPECT_FLOAT_EQ(gamePlayer.speed, 5.5f);
  EXPECT_EQ(gamePlayer.startPosition, engine::Vec3(1.0f, 0.0f, -6.0f));
  EXPECT_EQ(gamePlayer.GetNode().GetPosition(), engine::Vec3(1.0f, 0.0f, -6.0f));
  EXPECT_EQ(isles::Lazy::gamePlayer.Get(), &gamePlayer);
  EXPECT_EQ(isles::Lazy::player.Get(), &gamePlayer);
  EXPECT_TRUE(gamePlayer.isActive);
}

TEST_F(PlayerTest, TheStoredCarryLevelSetsTheCapacityAtCreation) {
  Prefs().SetInt("SetPlayerCarryCapacity", 3);
  MakePlayer();
  EXPECT_EQ(sequencer->capacity, 20);
}

// The keys to store as 1 and the z expected from them. The start's x and y are 1 and 0 in each
// case.
struct IslandCase {
  std::vector<std::string> unlocked;
  float z;
};

class IslandStartTest : public PlayerTest, public ::testing::WithParamInterface<IslandCase> {};

TEST_P(IslandStartTest, TheNewestUnlockedIslandDecidesWhereThePlayerStarts) {
  for (const std::string& key : GetParam().unlocked) Prefs().SetInt(key, 1);
  isles::GamePlayer& gamePlayer = MakePlayer();
  EXPECT_EQ(gamePlayer.GetNode().GetPosition(), engine::Vec3(1.0f, 0.0f, GetParam().z));
  EXPECT_EQ(gamePlayer.startPosition, engine::Vec3(1.0f, 0.0f, GetParam().z));
}

// The highest unlocked number wins whatever the order of the keys: 24 before 2 gives -99, and 35
// after 2 gives -143.
INSTANTIATE_TEST_SUITE_P(Islands, IslandStartTest,
                         ::testing::Values(IslandCase{{}, -6.0f}, IslandCase{{"island-2-unlocked"}, -22.0f},
                                           IslandCase{{"island-11-unlocked"}, -56.0f},
                                           IslandCase{{"island-24-unlocked", "island-2-unlocked"}, -99.0f},
                                           IslandCase{{"island-2-unlocked", "island-35-unlocked"}, -143.0f},
                                           // An island another unlock never opened (3) counts for nothing.
                                           IslandCase{{"island-3-unlocked"}, -6.0f}));

// Island 24 has a key, but its value is 0, so the value decides and not the key's presence. The
// start falls back to island 11 at z = -56.
TEST_F(PlayerTest, AnIslandKeyThatIsNotOneLeavesThePlayerFurtherBack) {
  Prefs().SetInt("island-11-unlocked", 1);
  Prefs().SetInt("island-24-unlocked", 0);
  EXPECT_EQ(MakePlayer().GetNode().GetPosition(), engine::Vec3(1.0f, 0.0f, -56.0f));
}

}  // namespace
