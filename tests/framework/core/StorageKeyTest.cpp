/*
 * Tests how a storable component gets the key its data is saved under, and when it loads. The key
 * joins the names of the enclosing buildings and the storable's own node with underscores. It is
 * worked out on first read and then kept, so owners, names and parents must be in place before
 * anything asks for it. The building's own key is built anew from the current names, which lets
 * the two drift apart after a rename.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneNode.h"
#include "framework/construction/BuildingBase.h"
#include "framework/core/StorableBehaviour.h"
#include "tests/kit/WorldFixture.h"

namespace {

using engine::SceneNode;
using isles::BuildingBase;
using isles::StorableBehaviour;

// Counts the calls to Load() so that a test can tell one load from none or several.
class LoadCounter final : public StorableBehaviour {
 public:
  int loads = 0;
  void Load() override { ++loads; }
};

class StorageKeyTest : public testkit::WorldFixture {
 protected:
  // A building node `name` under `parent`, owned by `owner`.
  BuildingBase& Building(const char* name, SceneNode* parent, BuildingBase* owner) {
    BuildingBase& building = CreateNode(name, parent).AddComponent<BuildingBase>();
    // Set after the component exists, which is early enough because the key is not worked out
    // until it is read.
    building.owner = owner;
    return building;
  }
};

TEST_F(StorageKeyTest, AStorableUnderANestedBuildingIsKeyedByTheChainOfBuildingNames) {
  BuildingBase& island = Building("Island2", nullptr, nullptr);
  // The farm was built on a site inside the island: its node hangs below a site node, not the island itself.
  SceneNode& site = CreateNode("FarmSite", &island.GetNode());
  BuildingBase& farm = Building("Farm", &site, &island);
  SceneNode& shelf = CreateNode("Shelf", &farm.GetNode());
  auto& stock = CreateNode("Stock", &shelf).AddComponent<LoadCounter>();

  // The chain follows owner and not the node tree, so the site node between island and farm adds
  // nothing to the key. The shelf node below is left out in the same way.
  EXPECT_EQ(farm.storageKey(), "Island2_Farm");
  EXPECT_EQ(stock.parentBuilding(), &farm);
  EXPECT_EQ(stock.storageKey(), "Island2_Farm_Stock");
}

TEST_F(StorageKeyTest, AStorableOutsideAnyBuildingIsKeyedByItsNodeName) {
  auto& stock = CreateNode("Stock").AddComponent<LoadCounter>();
  EXPECT_EQ(stock.parentBuilding(), nullptr);
  EXPECT_EQ(stock.storageKey(), "Stock");
}

TEST_F(StorageKeyTest, ABuildingOnTheStorablesOwnNodeCounts) {
  SceneNode& node = CreateNode("Market");
  BuildingBase& building = node.AddComponent<BuildingBase>();
  auto& storable = node.AddComponent<LoadCounter>();
  EXPECT_EQ(storable.parentBuilding(), &building);
  // The first part is the building's key and the second the storable's node name. Both sit on one
  // node here, so the name appears twice.
  EXPECT_EQ(storable.storageKey(), "Market_Market");
}

TEST_F(StorageKeyTest, TheKeyIsFixedTheFirstTimeItIsReadSoRenamesDoNotMoveTheData) {
  BuildingBase& farm = Building("Farm", nullptr, nullptr);
  auto& stock = CreateNode("Stock", &farm.GetNode()).AddComponent<LoadCounter>();
  // This read is part of the setup: it fixes the key before the renames.
  ASSERT_EQ(stock.storageKey(), "Farm_Stock");

  stock.GetNode().SetName("Barn");
  farm.GetNode().SetName("Ranch");
  EXPECT_EQ(stock.storageKey(), "Farm_Stock");
  EXPECT_EQ(farm.storageKey(), "Ranch");  // a building's own key is not cached
}

TEST_F(StorageKeyTest, TheParentBuildingIsKeptOnceFoundAndTheSetterReplacesTheKey) {
  BuildingBase& farm = Building("Farm", nullptr, nullptr);
  BuildingBase& mill = Building("Mill", nullptr, nullptr);
  auto& stock = CreateNode("Stock", &farm.GetNode()).AddComponent<LoadCounter>();
  ASSERT_EQ(stock.parentBuilding(), &farm);

  // The building was already looked up above. Without that earlier read, the search would start
  // from the new parent and find the mill.
  stock.GetNode().SetParent(&mill.GetNode());
  EXPECT_EQ(stock.parentBuilding(), &farm);

  stock.SetStorageKey("Custom");
  // A key that is set stands as given, without a building prefix.
  EXPECT_EQ(stock.storageKey(), "Custom");
}

TEST_F(StorageKeyTest, OnlyAPermanentStorableLoadsWhenItStarts) {
  auto& kept = CreateNode("Kept").AddComponent<LoadCounter>();
  // Set after the component is added but before the first frame, when it starts and decides
  // whether to load. The second frame shows that the load is not repeated.
  kept.isPermanent = true;
  auto& transient = CreateNode("Transient").AddComponent<LoadCounter>();
  StepFrame();
  StepFrame();
  EXPECT_EQ(kept.loads, 1);
  EXPECT_EQ(transient.loads, 0);
}

}  // namespace
