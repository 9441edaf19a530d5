/*
 * Opens chests by handing a collider straight to OnTriggerEnter, then steps frames and compares
 * the money, the stored key, the reward text and the coins. Opening stores a key made from the
 * node's name, refreshes the root building, sends the coins to the player one per frame and
 * finally removes the chest. The key outlives the chest, so a later chest of the same name goes
 * away at its start. The fixture sets up the text spawner and the player first, as the chests
 * depend on both.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneNode.h"
#include "engine/data/Resources.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/Template.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/TextLabel.h"
#include "framework/core/CurrentGame.h"
#include "game/GameTypes.h"
#include "game/construction/GameShop.h"
#include "game/player/GamePlayer.h"
#include "game/ui/FloatingText.h"
#include "game/ui/FloatingTextSpawner.h"
#include "game/world/Chest.h"
#include "tests/kit/WorldFixture.h"

namespace {

using isles::Chest;

// Counts the root building's site refreshes and reads the chest's key at that moment.
class CountingRoot final : public isles::GameShop {
 public:
  int refreshes = 0;
  // Reads 0 when the key is absent, so a 1 proves that the chest stored it before it asked for the
  // refresh.
  int keyAtRefresh = 0;
  void RefreshConstructors() override {
    ++refreshes;
    keyAtRefresh = engine::Prefs::GetInt("Chest_isOpened", 0);
  }
};

class ChestTest : public testkit::WorldFixture {
 protected:
  ChestTest() {
    engine::TypeRegistry::Global().Use(&isles::RegisterGameTypes);
    auto& spawner = CreateNode("Spawner").AddComponent<isles::FloatingTextSpawner>();
    spawner.floatingTextWithSpritePrefab =
        engine::Resources::Load<engine::Template>("templates/ui/FloatingText").Get();
    engine::SceneNode& player = CreateNode("Player");
    player.SetTag("Player");
    // Tests pass this collider to the chest by hand, so no physics contact is needed to open it.
    playerCollider = &player.AddComponent<engine::SphereCollider>();
    player.AddComponent<isles::GamePlayer>();  // Lazy::gamePlayer; it places itself at (1, 0, -6)
    StepFrame();
  }

  // A chest at (4, 0, 0) with a lid and `coins` coins, not yet started.
  Chest& AddChest(int coins, int perMoneyValue = 5, const std::string& name = "Chest") {
    engine::SceneNode& node = CreateNode(name);
    node.SetPosition({4.0f, 0.0f, 0.0f});
    auto& chest = node.AddComponent<Chest>();
    chest.lid = &CreateNode("Lid", &node);
    // The coins are children with no offset of their own, so they start at the chest's place, (4,
    // 0, 0).
    for (int i = 0; i < coins; ++i) chest.moneyList.emplace_back(&CreateNode("Coin", &node));
    chest.perMoneyValue = perMoneyValue;
    return chest;
  }

  // The same, started (one frame) before it is returned.
  Chest& MakeChest(int coins, int perMoneyValue = 5) {
    // For tests that need a running chest; those that must start several chests in the same frame
    // use AddChest and step by themselves.
    Chest& chest = AddChest(coins, perMoneyValue);
    StepFrame();
    return chest;
  }

  // The reward texts standing in the scene.
  std::vector<std::string> RewardTexts() {
    std::vector<std::string> texts;
    World().WalkNodes([&](engine::SceneNode& node) {
      if (auto* text = node.GetComponent<isles::FloatingText>(); text != nullptr && text->text) {
        texts.push_back(text->text->text);
      }
    });
    return texts;
  }

  engine::SphereCollider* playerCollider = nullptr;
};

// The money gained is coins times value, while the text always counts 50 coins: 10 coins of 5 give
// 50 but show 50 x 5 = "+250", and an empty chest with a value of 2 shows "+100".
struct RewardCase {
  int coins;
  int perMoneyValue;
  int moneyGained;
  std::string shown;
};

class ChestRewardTest : public ChestTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(ChestRewardTest, TheTextShowsAFullChestWhileTheBalanceGrowsByTheCoinsActuallyInside) {
  Chest& chest = MakeChest(GetParam().coins, GetParam().perMoneyValue);
  // The chest is destroyed further down, after which `chest` may not be used; this reference can
  // still be asked whether the node exists.
  engine::Ref<engine::SceneNode> chestNode = &chest.GetNode();
  const int before = isles::CurrentGame::money();
  chest.OnTriggerEnter(*playerCollider);
  EXPECT_EQ(Prefs().GetInt("Chest_isOpened", 0), 1);

  // Coins leave one per frame, so the number of frames grows with the coins: 52 for the chest of
  // 50.
  StepFrames(GetParam().coins + 2);
  EXPECT_EQ(RewardTexts(), std::vector<std::string>{GetParam().shown});

  StepSeconds(0.7);
  EXPECT_EQ(isles::CurrentGame::money() - before, GetParam().moneyGained) << "every coin has landed";
  ASSERT_TRUE(chestNode);
  StepSeconds(1.0);
  EXPECT_FALSE(chestNode) << "the chest shrinks away and is removed";
  // Checked again after the removal, so that the end of the chest adds no money of its own.
  EXPECT_EQ(isles::CurrentGame::money() - before, GetParam().moneyGained);
}

INSTANTIATE_TEST_SUITE_P(Chests, ChestRewardTest,
                         ::testing::Values(RewardCase{50, 5, 250, "+250"}, RewardCase{10, 5, 50, "+250"},
                                           RewardCase{0, 2, 0, "+100"}));

TEST_F(ChestTest, CoinsLeaveOnePerFrameFlyToThePlayerAndAreUsedUp) {
  Chest& chest = MakeChest(3);
  // A copy, because the chest empties its own list as the coins are used up.
  std::vector<engine::Ref<engine::SceneNode>> coins(chest.moneyList.begin(), chest.moneyList.end());
  chest.OnTriggerEnter(*playerCollider);
  StepFrame();
  StepFrame();
  EXPECT_NE(coins[0]->GetPosition(), engine::Vec3(4.0f, 0.0f, 0.0f));
  EXPECT_EQ(coins[2]->GetPosition(), engine::Vec3(4.0f, 0.0f, 0.0f)) << "the last coin waits its turn";
  // The coin starts at z = 0 and the player is at z = -6. A tolerance of 2.5 accepts -8.5 to -3.5,
  // so a coin that never left would fail.
  StepSeconds(0.55);
  ASSERT_TRUE(coins[2]);
  EXPECT_NEAR(coins[2]->GetPosition().z, -6.0f, 2.5f) << "on its way to the player";
  StepSeconds(0.2);
  for (const auto& coin : coins) EXPECT_FALSE(coin);
  EXPECT_TRUE(chest.moneyList.empty());
}

TEST_F(ChestTest, OnlyThePlayerOpensTheChestAndOnlyOnce) {
  Chest& chest = MakeChest(4);
  const int before = isles::CurrentGame::money();
  engine::SceneNode& crate = CreateNode("Crate");
  chest.OnTriggerEnter(crate.AddComponent<engine::SphereCollider>());
  StepSeconds(1.0);
  EXPECT_FALSE(Prefs().HasKey("Chest_isOpened"));
  EXPECT_EQ(isles::CurrentGame::money(), before);

  chest.OnTriggerEnter(*playerCollider);
  StepFrame();
  // The second entry comes one frame after the first, while the coins are still under way. Four
  // coins of 5 must give 20, not 40, and one text.
  chest.OnTriggerEnter(*playerCollider);
  StepSeconds(1.0);
  EXPECT_EQ(isles::CurrentGame::money() - before, 20);
  EXPECT_EQ(RewardTexts().size(), 1u);
}

TEST_F(ChestTest, OpeningMakesTheRootBuildingRetestItsSitesWithTheKeyAlreadyStored) {
  auto& root = CreateNode("Map").AddComponent<CountingRoot>();
  Chest& chest = MakeChest(2);
  StepSeconds(0.1);  // past the root's own refresh after start
  // Counted only now so that the check below sees the one refresh caused by the chest.
  const int atStart = root.refreshes;
  chest.OnTriggerEnter(*playerCollider);
  EXPECT_EQ(root.refreshes, atStart + 1);
  EXPECT_EQ(root.keyAtRefresh, 1);
}

TEST_F(ChestTest, ChestsWithTheSameNameShareTheirOpenedStateAtTheNextStart) {
  Chest& chest = MakeChest(1);
  chest.OnTriggerEnter(*playerCollider);
  // Lets the first chest finish and disappear, leaving only its stored key.
  StepSeconds(3.0);

  // Next start: both chests named "Chest" go; a chest with another name stays.
  engine::Ref<engine::SceneNode> first = &AddChest(1).GetNode();
  engine::Ref<engine::SceneNode> second = &AddChest(1).GetNode();
  engine::Ref<engine::SceneNode> other = &AddChest(1, 5, "OtherChest").GetNode();
  // The first frame starts the three chests, the second lets the removal of the two opened ones
  // take effect.
  StepFrames(2);
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
  EXPECT_TRUE(other);
}

TEST(WorldProgressionTypesTest, TheIslandsAndTheChestAreRegisteredWithTheirSceneFields) {
  // A registry of its own, so the result doesn't depend on what other tests have put into the
  // global one.
  engine::TypeRegistry types;
  types.Use(&isles::RegisterGameTypes);
  const struct {
    const char* className;
    std::vector<const char*> fields;
  } cases[] = {
      {"IslandMaskController",
       {"maskController", "maskGameObject", "lockedGameObjects", "islandId", "entranceCollider", "mainResourceList",
        "maskRange"}},
      {"Chest", {"lid", "moneyList", "perMoneyValue"}},
  };
  for (const auto& c : cases) {
    const engine::ClassInfo* info = types.FindClass(c.className);
    // Has to stop the test when the class is unknown, because the loop below reads through `info`.
    ASSERT_NE(info, nullptr) << c.className;
    for (const char* field : c.fields) EXPECT_NE(info->FindField(field), nullptr) << c.className << "." << field;
  }
}

}  // namespace
