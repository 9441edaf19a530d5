/*
 * Checks how the skin inventory picks the selected skin and how ownership is kept in the stored
 * preferences. Most tests feed a small two-skin asset in through Provide and then compare the
 * selection with the keys in Prefs. A non-empty stored choice comes first, then the asset's
 * default, and an empty value in the deciding place ends at "robot". The last tests cover the
 * cached instance across worlds and the game's own asset.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/reflect/Template.h"
#include "game/ui/Inventory.h"
#include "game/ui/ShopItemDefinition.h"
#include "tests/game/ui/UiTestScene.h"
#include "tests/kit/SceneJson.h"

namespace {

using isles::Inventory;

class InventoryTest : public uitest::UiTest {
 protected:
  // Puts the JSON in place before asking for the instance, because the loaded asset is kept and
  // handed out again. The skin id is pasted into the JSON unescaped, so it must not contain quotes
  // or backslashes.
  Inventory& Provide(const std::string& defaultSkin) {
    testkit::ProvideResourceJson("Inventory", R"({"type": "Inventory", "fields": {"defaultSkin": ")" + defaultSkin +
                                                  R"(", "skinItems": [
        {"uniqueId": "robot", "title": "Robot", "price": 0},
        {"uniqueId": "ninja", "title": "Ninja", "price": 300, "rewardedPrice": 2}]}})");
    Inventory* inventory = Inventory::instance();
    // Throws because the fatal gtest assertions cannot be used in a function that returns a value.
    if (inventory == nullptr) throw std::runtime_error("the test inventory did not load");
    return *inventory;
  }
  // Turns a missing selection into a readable marker, so a comparison fails with text instead of
  // dereferencing null.
  static std::string Selected(Inventory& inventory) {
    const isles::ShopItemDefinition* skin = inventory.selectedSkin();
    return skin != nullptr ? skin->uniqueId : "<none>";
  }
};

TEST_F(InventoryTest, ANewGameWearsTheDefaultSkinWithoutStoringAChoice) {
  Inventory& inventory = Provide("robot");
  EXPECT_EQ(Selected(inventory), "robot");
  EXPECT_FALSE(Prefs().HasKey("SelectedSkin"));
}

TEST_F(InventoryTest, AnEmptyDefaultWithNothingStoredStoresAndSelectsRobot) {
  Inventory& inventory = Provide("");
  EXPECT_EQ(Selected(inventory), "robot");
  EXPECT_EQ(Prefs().GetString("SelectedSkin", ""), "robot");
}

TEST_F(InventoryTest, AnEmptyStoredChoiceAlsoFallsBackToRobot) {
  Prefs().SetString("SelectedSkin", "");
  // The default is "ninja" on purpose: getting "robot" shows that an empty stored choice does not
  // fall back to the asset's default.
  Inventory& inventory = Provide("ninja");
  EXPECT_EQ(Selected(inventory), "robot");
}

TEST_F(InventoryTest, SelectingASkinStoresItsIdAndTheStoredChoiceWins) {
  Inventory& inventory = Provide("robot");
  // Index 1 is the ninja in the JSON from Provide; index 0 is the robot.
  inventory.SetSelectedSkin(inventory.skins()[1]);
  EXPECT_EQ(Prefs().GetString("SelectedSkin", ""), "ninja");
  EXPECT_EQ(Selected(inventory), "ninja");
}

TEST_F(InventoryTest, AStoredChoiceThatNoSkinHasSelectsNothingAndIsLogged) {
  Prefs().SetString("SelectedSkin", "pirate");
  Inventory& inventory = Provide("robot");
  // An unknown id does not fall back to the default "robot", so callers must be ready for null.
  EXPECT_EQ(inventory.selectedSkin(), nullptr);
  EXPECT_TRUE(Log().Has("no skin 'pirate'"));
}

TEST_F(InventoryTest, AFreeSkinIsOwnedWithoutAKeyAndAPaidOneOnceItsKeyIsOne) {
  Inventory& inventory = Provide("robot");
  const isles::ShopItemDefinition& robot = inventory.skins()[0];
  const isles::ShopItemDefinition& ninja = inventory.skins()[1];
  EXPECT_TRUE(robot.isOwned());
  EXPECT_FALSE(Prefs().HasKey("ShopItem_robot"));
  EXPECT_FALSE(ninja.isOwned());

  ninja.SetIsOwned(true);
  EXPECT_EQ(Prefs().GetInt("ShopItem_ninja", 0), 1);
  EXPECT_TRUE(ninja.isOwned());
  ninja.SetIsOwned(false);
  // The fallback of -1 tells a stored 0 from a removed key: giving up ownership writes 0 and keeps
  // the key.
  EXPECT_EQ(Prefs().GetInt("ShopItem_ninja", -1), 0);
  EXPECT_FALSE(ninja.isOwned());
}

// Unlike isOwned on an item, these static checks take an id and ignore the price, so the free
// robot is not owned here until its flag is stored.
TEST_F(InventoryTest, TheInventoryWideChecksReadOnlyTheStoredFlags) {
  Provide("robot");
  EXPECT_FALSE(Inventory::isOwned("robot")) << "the price does not count here";
  EXPECT_FALSE(Inventory::isCanOwned("ninja"));
  Prefs().SetInt("ShopItem_robot", 1);
  Prefs().SetInt("CanOwnShopItem_ninja", 1);
  // A flag counts when it is exactly 1; a stored 2 must read as false.
  Prefs().SetInt("CanOwnShopItem_robot", 2);
  EXPECT_TRUE(Inventory::isOwned("robot"));
  EXPECT_TRUE(Inventory::isCanOwned("ninja"));
  EXPECT_FALSE(Inventory::isCanOwned("robot"));
}

TEST_F(InventoryTest, TheAssetIsLoadedOnceAndAgainInANewWorld) {
  Inventory& first = Provide("robot");
  EXPECT_EQ(Inventory::instance(), &first);
  RestartWorld();
  // The cached reference empties along with the old world, so `first` must not be used from here
  // on.
  EXPECT_FALSE(Inventory::mInstance);
  ASSERT_NE(Inventory::instance(), nullptr) << "the game's own asset loads in the new world";
}

TEST_F(InventoryTest, TheGamesSkinsAssetSelectsTheRobotWhoseModelLoads) {
  // Provide is not called here, so this reads the asset the game ships with.
  Inventory* inventory = Inventory::instance();
  ASSERT_NE(inventory, nullptr);
  EXPECT_EQ(inventory->defaultSkin, "robot");
  const isles::ShopItemDefinition* skin = inventory->selectedSkin();
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->uniqueId, "robot");
  EXPECT_TRUE(skin->isOwned());
  ASSERT_TRUE(skin->prefab);
  EXPECT_NE(skin->prefab->GetRoot().FindChild("ProductParent"), nullptr);
}

}  // namespace
