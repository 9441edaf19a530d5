/*
 * Checks how a shop appears when built, how the game's shop registers itself and refreshes its
 * sites, and how Floors makes the root shop. Shops are either added straight to a node or loaded
 * from small JSON templates that ShopTemplate places under a resource path. Each scene is then
 * stepped by hand where time matters, and the checks read node state, the shared Lazy::gameShop
 * reference and the log.
 */
#include <gtest/gtest.h>

#include "engine/data/Resources.h"
#include "engine/reflect/Template.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/construction/Floors.h"
#include "framework/construction/Shop.h"
#include "framework/core/Lazy.h"
#include "game/GameTypes.h"
#include "game/construction/GameShop.h"
#include "tests/game/construction/BuildingTestScene.h"
#include "tests/kit/SceneJson.h"

namespace {

using buildingtest::CountingSite;
using buildingtest::Probe;
using engine::SceneNode;
using isles::GameShop;
using isles::Lazy;

class ShopTest : public buildingtest::BuildingScene {
 protected:
  // The JSON in ShopTemplate names GameShop as text, so the game types are registered before a
  // template is loaded.
  ShopTest() { engine::TypeRegistry::Global().Use(&isles::RegisterGameTypes); }

  engine::Template* ShopTemplate(const char* path, const char* rootName) {
    testkit::ProvideResourceJson(
        path, std::string(R"({"name": ")") + rootName + R"(", "components": [{"type": "GameShop"}]})");
    return engine::Resources::Load<engine::Template>(path).Get();
  }
};

TEST_F(ShopTest, AShopBuiltLiveAppearsOverAFixedThreeTenthsOfASecond) {
  auto& shop = MakeBuilding<isles::Shop>("Market(Clone)");
  auto& counter = CreateNode("Counter", &shop.GetNode()).AddComponent<Probe>();
  shop.Init(nullptr, "Market", true);

  // 0.25 s falls short of the 0.3 s, so the shop is still below full size and the child's Probe is
  // still off; 0.1 s more makes 0.35 s and passes the end.
  StepSeconds(0.25);
  EXPECT_FALSE(counter.IsEnabled());
  EXPECT_LT(shop.GetNode().GetLocalScale().x, 1.0f);
  StepSeconds(0.1);
  EXPECT_TRUE(counter.IsEnabled());
  EXPECT_EQ(shop.GetNode().GetLocalScale(), engine::Vec3(1.0f));
}

TEST_F(ShopTest, TheGameShopRegistersItselfWhenCreated) {
  auto& shop = MakeBuilding<GameShop>("Root");
  EXPECT_EQ(Lazy::gameShop.Get(), &shop);
}

TEST_F(ShopTest, TheGameShopTestsEverySiteAgainOnceShortlyAfterItStarts) {
  auto& shop = MakeBuilding<GameShop>("Root");
  SceneNode& hidden = CreateNode("Island2", &shop.GetNode());
  // With its parent inactive, the site shows that the refresh also reaches hidden parts of the
  // building.
  hidden.SetActive(false);
  CountingSite& site = MakeSite("Bridge", hidden);

  StepFrame();  // starts; the refresh waits 0.02 s so that the pay-in points present at start have loaded
  EXPECT_EQ(site.refreshes, 0);
  StepSeconds(0.1);
  EXPECT_EQ(site.refreshes, 1);
  StepSeconds(1.0);
  EXPECT_EQ(site.refreshes, 1);
}

TEST_F(ShopTest, FloorsCreatesTheRootFromTheFirstTemplateNamedAndKeyedAfterIt) {
  auto& floors = CreateNode("Floors").AddComponent<isles::Floors>();
  floors.shops = {ShopTemplate("templates/MainShop", "Root"), ShopTemplate("templates/OtherShop", "Other")};

  StepFrame();

  GameShop* root = Lazy::gameShop.Get();
  ASSERT_NE(root, nullptr);
  // The name and the storage key come from the last part of the template's path, not from the
  // "Root" in its JSON.
  EXPECT_EQ(root->GetNode().GetName(), "MainShop");
  EXPECT_EQ(root->storageKey(), "MainShop");
  EXPECT_FALSE(root->owner);
  EXPECT_EQ(root->GetNode().GetParent(), nullptr);
  EXPECT_FALSE(engine::Tweens::IsTweening(root->GetNode())) << "the root is not animated";
  EXPECT_EQ(World().FindByPath("Other"), nullptr) << "only the first template is used";
}

TEST_F(ShopTest, FloorsWithoutATemplateWarnsAndCreatesNothing) {
  CreateNode("Floors").AddComponent<isles::Floors>();
  StepFrame();
  EXPECT_FALSE(Lazy::gameShop);
  EXPECT_TRUE(Log().Has("no shop template"));
}

}  // namespace
