/*
 * Drives the animated pay-in point of a construction site from a first partial payment to the
 * finished building. AnimatedPayInTest wires a point by hand, while the persistence and template
 * tests get theirs from JSON, so that loading and naming are covered too. A payment test sets the
 * balance, brings the player onto the sign and lets time run. The checks then compare the balance,
 * the price still open, the sign's display and the stored progress, which have to agree with each
 * other.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/FieldsConfig.h"
#include "engine/core/SceneNode.h"
#include "engine/data/Resources.h"
#include "engine/input/Haptics.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/reflect/Template.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/TextLabel.h"
#include "framework/construction/Constructor.h"
#include "game/construction/ConstructorWithParticle.h"
#include "game/money/MoneyInteractorAlternativeAnimated.h"
#include "game/ui/FloatingText.h"
#include "game/ui/FloatingTextSpawner.h"
#include "game/ui/GameUiTypes.h"
#include "tests/framework/construction/SiteTestScene.h"
#include "tests/kit/SceneJson.h"

namespace {

using engine::SceneNode;
using isles::CurrentGame;
using isles::MoneyInteractorAlternativeAnimated;

class AnimatedPayInTest : public sitetest::SiteScene {
 protected:
  // Builds a root with one site, "Gate", and fills in the point's fields before the root is
  // initialised and the first frame runs. Progress that a test wants loaded must be in Prefs
  // before this call, because the sign already shows it when the call returns.
  void BuildMap(int price) {
    root = &MakeRoot();
    site = &MakeSite<isles::ConstructorWithParticle>("Gate", root->GetNode());
    SceneNode& signNode = CreateNode("Sign", &site->GetNode());
    point = &signNode.AddComponent<MoneyInteractorAlternativeAnimated>();
    point->isPermanent = true;
    point->moneyAmount = price;
    point->tickDuration = 0.1f;
    point->fillImage = &CreateNode("Ring", &signNode).AddComponent<engine::ImageElement>();
    point->_bg = &CreateNode("Bg", &signNode).AddComponent<engine::ImageElement>();
    point->_frame = &CreateNode("Frame", &signNode).AddComponent<engine::ImageElement>();
    point->inventoryAmountText = &CreateNode("Amount", &signNode).AddComponent<engine::TextLabel>();
    point->moneyText = point->inventoryAmountText;
    root->Init(nullptr, "Root", false);
    MakePlayer();
    StepFrame();
  }
  // Calls the trigger handler directly, so these tests need neither a physics step nor a player
  // standing at the sign.
  void Enter() { point->OnTriggerEnter(*playerCollider); }
  int Failures() { return World().GetSystem<engine::Haptics>().FailureCount(); }

  isles::BuildingBase* root = nullptr;
  isles::ConstructorWithParticle* site = nullptr;
  MoneyInteractorAlternativeAnimated* point = nullptr;
};

TEST_F(AnimatedPayInTest, APlayerShortOfMoneyPaysWhatItHasAndTheSignShakes) {
  BuildMap(50);
  CurrentGame::SetMoney(30);

  Enter();
  StepSeconds(2.0);

  // All 30 go towards the price of 50, which leaves 20 to pay and the ring at 30 / 50 = 0.6.
  EXPECT_EQ(CurrentGame::money(), 0);
  EXPECT_EQ(point->requiredMoney(), 20);
  EXPECT_FALSE(site->isBuilt());
  EXPECT_GE(Failures(), 1);
  // The 2 s that ran leave room for a second shake after 1.5 s but not for a third.
  EXPECT_LE(Failures(), 2) << "at most one shake per 1.5 s";
  EXPECT_FLOAT_EQ(point->fillImage->GetFillAmount(), 30.0f / 50.0f);
}

TEST_F(AnimatedPayInTest, AShakePulsesTheSignAndOnlyOneRunsAtATime) {
  BuildMap(50);
  point->ShakeConstructionSite(true, 1.5f, 0.1f);
  point->ShakeConstructionSite(true, 1.5f, 0.1f);
  // The second call comes within the 1.5 s lifetime of the first and is dropped, so only one
  // failure haptic is counted.
  EXPECT_EQ(Failures(), 1);
  EXPECT_TRUE(engine::Tweens::IsTweening(point->_bg->GetNode()));
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(point->_bg->GetNode().GetLocalScale().x, 0.5f);
  // 0.5 s + 1.1 s = 1.6 s, just past the lifetime of 1.5 s, so the next call is accepted again.
  StepSeconds(1.1);
  point->ShakeConstructionSite(false, 1.5f, 0.1f);
  EXPECT_EQ(Failures(), 2) << "a new shake may start once the last one's lifetime is over";
}

TEST_F(AnimatedPayInTest, TheGamePointKeepsPayingWhileThePlayerWalks) {
  BuildMap(100000);
  // The balance equals the price, so the player cannot run short before the site is paid, and a
  // failure could not be put down to lack of money.
  CurrentGame::SetMoney(100000);
  Enter();
  Walk();
  StepSeconds(1.0);
  EXPECT_LT(point->requiredMoney(), 100000);
  EXPECT_EQ(Failures(), 0);
}

TEST_F(AnimatedPayInTest, AWholePaymentShowsAsOneCountOverTheSignNotATextPerTick) {
  // The UI types have to be known before the floating text template is loaded, since its
  // components are created from their registered names.
  engine::TypeRegistry::Global().Use(&isles::RegisterGameUiTypes);
  CreateNode("Spawner").AddComponent<isles::FloatingTextSpawner>().floatingTextWithSpritePrefab =
      engine::Resources::Load<engine::Template>("templates/ui/FloatingText").Get();
  BuildMap(50);
  CurrentGame::SetMoney(80);
  // Read before the payment, because the sign may be gone once the site is built.
  const engine::Vec3 sign = point->GetNode().GetPosition();

  Enter();
  StepSeconds(2.0);

  ASSERT_TRUE(site->isBuilt());
  std::vector<isles::FloatingText*> texts;
  World().FindComponents(texts);
  ASSERT_EQ(texts.size(), 1u);
  // The text shows the 50 that were paid, not the 80 the player had. Only x and z are compared
  // with the sign, which leaves the height of the text free.
  EXPECT_EQ(texts[0]->text->text, "-50");
  EXPECT_NEAR(texts[0]->GetNode().GetPosition().x, sign.x, 1e-4f);
  EXPECT_NEAR(texts[0]->GetNode().GetPosition().z, sign.z, 1e-4f);
}

TEST_F(AnimatedPayInTest, TheRingShowsTheStoredShareAtLoad) {
  // The stored number is what is still to be paid, not what has been paid: 25 left of 100 gives a
  // ring of (100 - 25) / 100 = 0.75. The key joins the names of the root and the site.
  Prefs().SetInt("Root_Gate_interactor_money", 25);
  BuildMap(100);
  EXPECT_FLOAT_EQ(point->fillImage->GetFillAmount(), 0.75f);
  EXPECT_EQ(point->inventoryAmountText->text, "25");
}

// The whole path through scene data: the map template is made into the root building by Floors, the pay-in
// point loads its progress, and across restarts of the world on the same store the progress holds.
class PayInPersistenceTest : public sitetest::SiteScene {
 protected:
  void LoadGame() {
    Sparkle();
    testkit::ProvideResourceJson("templates/test/Map", R"({"name": "Map", "components": [{"type": "GameShop"}],
      "children": [{"name": "Bridge",
        "components": [{"type": "ConstructorWithParticle",
                        "fields": {"particlePrefabs": ["templates/test/Sparkle"]}}],
        "children": [{"name": "Sign",
          "components": [{"type": "MoneyInteractorAlternativeAnimated",
                          "fields": {"isPermanent": true, "moneyAmount": 100, "tickDuration": 0.1,
                                     "moneyText": "Map/Bridge/Sign/Amount", "fillImage": "Map/Bridge/Sign/Ring"}}],
          "children": [{"name": "Amount", "components": [{"type": "TextLabel"}]},
                       {"name": "Ring", "components": [{"type": "ImageElement"}]}]}]}]})");
    // A failed ASSERT leaves only LoadGame, not the test that called it, so the test goes on to
    // its own checks.
    ASSERT_EQ(testkit::BuildSceneFromJson(R"({"nodes": [
        {"name": "Floors", "components": [{"type": "Floors", "fields": {"shops": ["templates/test/Map"]}}]}]})"),
              "");
    MakeFocusManager();
    MakeAudio();
    MakePlayer();
    StepFrames(3);
  }
  SceneNode* Bridge() { return World().FindByPath("Map/Bridge"); }
  // Returns null when there is no bridge and also when the bridge has no sign; the test below uses
  // the second case to see that a completed site has lost its pay-in point.
  MoneyInteractorAlternativeAnimated* Sign() {
    SceneNode* bridge = Bridge();
    // The map calls this node "Sign", but once loaded it is found under the site's name plus
    // "_interactor", the same form that the storage keys use.
    SceneNode* sign = bridge == nullptr ? nullptr : bridge->FindChild("Bridge_interactor");
    return sign == nullptr ? nullptr : sign->GetComponent<MoneyInteractorAlternativeAnimated>();
  }
  // Needs a loaded map: unlike Sign(), it uses Bridge() without a null check.
  isles::ConstructorWithParticle* Site() { return Bridge()->GetComponent<isles::ConstructorWithParticle>(); }
};

TEST_F(PayInPersistenceTest, ProgressSurvivesARestartAndACompletedSiteIsRebuiltSilently) {
  LoadGame();
  ASSERT_NE(Sign(), nullptr);
  // Half of the price of 100 is paid here, so 50 stay open and the ring must stand at 0.5 after
  // the restart.
  CurrentGame::SetMoney(50);
  Sign()->OnTriggerEnter(*playerCollider);
  StepSeconds(3.0);
  ASSERT_EQ(Sign()->requiredMoney(), 50);

  // The map has to be loaded again into the new world. Sign() and Site() look their nodes up on
  // each call, so no pointer is carried over from the old world.
  RestartWorld();
  LoadGame();
  ASSERT_NE(Sign(), nullptr);
  EXPECT_EQ(Sign()->moneyText->text, "50");
  EXPECT_FLOAT_EQ(Sign()->fillImage->GetFillAmount(), 0.5f);
  EXPECT_FALSE(Site()->isBuilt());

  CurrentGame::SetMoney(80);
  Sign()->OnTriggerEnter(*playerCollider);
  StepSeconds(3.0);
  EXPECT_TRUE(Site()->isBuilt());
  EXPECT_EQ(Sign(), nullptr);
  // Only the 50 still open are taken from the 80, which leaves 30.
  EXPECT_EQ(CurrentGame::money(), 30);
  EXPECT_EQ(Sparkles(), 1);
  EXPECT_EQ(BuildSounds(), 1);

  RestartWorld();
  LoadGame();
  EXPECT_TRUE(Site()->isBuilt());
  EXPECT_EQ(Sign(), nullptr);
  // The site is built again from the store alone: no particles, sound or camera request, and the
  // balance stays at 30 because nothing is charged twice.
  EXPECT_EQ(Sparkles(), 0);
  EXPECT_EQ(BuildSounds(), 0);
  EXPECT_EQ(FocusRequests(), 0);
  EXPECT_EQ(CurrentGame::money(), 30);
}

// The field overrides and the upgrade effects reach the framework's pay-in point by its own class mark; the
// game's point carries none, so an entry naming it must leave it as the map made it.
TEST_F(AnimatedPayInTest, FieldOverridesReachTheFrameworkPayInPointButNotTheGamesAnimatedOne) {
  BuildMap(50);
  auto& config = CreateNode("Config").AddComponent<isles::FieldsConfig>();
  isles::FieldItemConfig entry;
  entry.field = "moneyAmount";
  entry.intValue = 5;
  entry.type = "MoneyInteractorAlternativeAnimated";
  config.fields.push_back(entry);
  // The same entry goes in twice and differs only in its type, so both classes are offered the
  // value 5.
  entry.type = "MoneyInteractor";
  config.fields.push_back(entry);
  auto& plain = CreateNode("PlainSign", &root->GetNode()).AddComponent<isles::MoneyInteractor>();
  // Both points start at 50, so a 5 afterwards shows which of them the override reached.
  plain.moneyAmount = 50;

  isles::FieldsConfig::Execute(root->GetNode());

  EXPECT_EQ(point->moneyAmount, 50);
  EXPECT_EQ(plain.moneyAmount, 5);
}

// The site template the map is built from, placed and priced as a map author would.
class MoneySiteTemplateTest : public sitetest::SiteScene {};

TEST_F(MoneySiteTemplateTest, ThePlacedTemplateTakesMoneyFromAPlayerStandingOnItsSign) {
  ASSERT_EQ(testkit::BuildSceneFromJson(R"({"nodes": [{"name": "Root", "components": [{"type": "BuildingBase"}],
      "children": [{"template": "templates/construction/MoneySite", "name": "Farm",
                    "transform": {"position": [10, 0, 0]},
                    "overrides": [{"node": "Sign", "component": "MoneyInteractorAlternativeAnimated",
                                   "fields": {"moneyAmount": 40}}]}]}]})"),
            "");
  auto* root = World().FindByPath("Root")->GetComponent<isles::BuildingBase>();
  root->Init(nullptr, "Root", false);
  isles::Player& player = MakePlayer();
  // Contact comes from the physics step here and not from a direct call, so the player gets a body
  // and one step is run after it has moved onto the sign.
  player.GetNode().AddComponent<engine::PhysicsBody>().SetKinematic(true);
  StepFrame();

  SceneNode* signNode = World().FindByPath("Root/Farm/Farm_interactor");
  ASSERT_NE(signNode, nullptr);
  auto* sign = signNode->GetComponent<MoneyInteractorAlternativeAnimated>();
  EXPECT_EQ(sign->moneyText->text, "40");
  EXPECT_FLOAT_EQ(sign->fillImage->GetFillAmount(), 0.0f);

  CurrentGame::SetMoney(25);
  player.GetNode().SetPosition({10.0f, 0.0f, 0.0f});
  StepPhysicsSteps(1);
  StepSeconds(2.0);

  EXPECT_EQ(CurrentGame::money(), 0);
  EXPECT_EQ(sign->moneyText->text, "15");
  // 25 of the 40 set by the override are paid. The remaining 15 must appear both on the label and
  // in the store, and the empty balance sets off the shake.
  EXPECT_EQ(Prefs().GetInt("Root_Farm_interactor_money", -1), 15);
  EXPECT_GE(World().GetSystem<engine::Haptics>().FailureCount(), 1) << "the sign shook";
}

}  // namespace
