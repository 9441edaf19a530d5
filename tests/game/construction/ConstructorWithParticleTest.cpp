/*
 * Checks a build site that plays effects and a sound when built live, stores a completion flag,
 * adds its road sign's price to the spending and follows the ticket balance with an icon. The base
 * fixture puts the site "Harbour" under a root shop but leaves Init to the tests, so that prefabs,
 * children and dependencies are in place before the shop initialises the tree. TicketIconTest runs
 * Init in its own constructor, and its tests then only change the balance and step time.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/SceneNode.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/ImageElement.h"
#include "framework/construction/ConstructorPrefsDependency.h"
#include "framework/core/GameManager.h"
#include "framework/core/Lazy.h"
#include "game/construction/ConstructorRewardInteractor.h"
#include "game/construction/ConstructorWithParticle.h"
#include "game/construction/GameShop.h"
#include "game/money/RoadMoneyInteractor.h"
#include "tests/framework/construction/SiteTestScene.h"
#include "tests/game/construction/BuildingTestScene.h"

namespace {

using engine::SceneNode;
using isles::ConstructorWithParticle;
using isles::CurrentGame;
using isles::GameShop;

class ConstructorWithParticleTest : public sitetest::SiteScene {
 protected:
  ConstructorWithParticleTest() {
    shop = &MakeRoot<GameShop>();
    site = &MakeSite<ConstructorWithParticle>("Harbour", shop->GetNode());
    // This position is also the fallback place for an effect without a mark, so it must differ
    // from any mark a test sets.
    site->GetNode().SetPosition({4.0f, 0.0f, 2.0f});
  }
  void Init() { shop->Init(nullptr, "Root", false); }

  GameShop* shop = nullptr;
  ConstructorWithParticle* site = nullptr;
};

TEST_F(ConstructorWithParticleTest, ALiveBuildPlaysTheEffectsAndTheSoundWhereTheyArePlacedAndLoadingPlaysNone) {
  MakeAudio();
  SceneNode& mark = CreateNode("Mark");
  mark.SetPosition({9.0f, 1.0f, 9.0f});
  mark.SetEulerAngles({0.0f, 45.0f, 0.0f});
  site->particlePrefabs = {Sparkle(), Sparkle()};
  site->particlePos = {&mark};  // the second effect has no place of its own
  Init();

  // The silent build comes first on the same site, which also shows that it does not stop a later
  // live build from playing its effects.
  site->Build(false);
  EXPECT_EQ(Sparkles(), 0);
  EXPECT_EQ(BuildSounds(), 0);

  site->Build(true);
  ASSERT_EQ(Sparkles(), 2);
  EXPECT_EQ(BuildSounds(), 1);
  std::vector<engine::Vec3> positions;
  for (std::size_t i = 0; i < World().GetRootCount(); ++i) {
    // The effects are looked for among the world's roots, so one parented to the site or to its
    // mark would not be found here. The checks below take the root order as the order of the
    // prefabs.
    const SceneNode& node = World().GetRoot(i);
    if (node.GetName() != "Sparkle") continue;
    positions.push_back(node.GetPosition());
    EXPECT_EQ(node.GetRotation(), engine::kIdentityRotation);
  }
  // Index 0 has a mark and lands at (9, 1, 9). Index 1 is past the end of particlePos and falls
  // back to the site at (4, 0, 2). The mark's 45 degree turn is not passed on, as the rotation
  // check above shows.
  EXPECT_EQ(positions[0], engine::Vec3(9.0f, 1.0f, 9.0f));
  EXPECT_EQ(positions[1], engine::Vec3(4.0f, 0.0f, 2.0f));
}

TEST_F(ConstructorWithParticleTest, ACompletedSiteSetsItsFlagAndTheWholeMapIsTestedAgain) {
  site->prefsToSet = "harbour_done";
  SceneNode& island = CreateNode("Island2", &shop->GetNode());
  // Ferry hangs under Island2 and not directly under the shop, so the new test of the map has to
  // reach sites deeper in the tree.
  auto& ferry = MakeSite<ConstructorWithParticle>("Ferry", island);
  ferry.GetNode().AddComponent<isles::ConstructorPrefsDependency>().definitons = {{"harbour_done", 1}};
  Init();
  ASSERT_FALSE(ferry.GetNode().IsActiveSelf());

  // Even a silent build stores the flag as 1, which meets the pair {"harbour_done", 1} that kept
  // Ferry inactive.
  site->Build(false);

  EXPECT_EQ(Prefs().GetInt("harbour_done", 0), 1);
  EXPECT_TRUE(ferry.GetNode().IsActiveSelf());
}

TEST_F(ConstructorWithParticleTest, WithoutAFlagNothingIsStoredAndTheMapIsNotTestedAgain) {
  auto& counter = MakeSite<buildingtest::CountingSite>("Counter", shop->GetNode());
  Init();
  // Taken after Init, so refreshes made while the tree is initialised do not count.
  const int refreshes = counter.refreshes;
  site->Build(true);
  EXPECT_EQ(counter.refreshes, refreshes);
  EXPECT_FALSE(Prefs().HasKey(""));
}

// The parameter is the price on the sign: 250 has to be added in full, while -1 stands for no
// price and must add 0 instead of lowering the total.
class RoadSiteSpendingTest : public ConstructorWithParticleTest, public ::testing::WithParamInterface<int> {};

TEST_P(RoadSiteSpendingTest, TheMoneyOfABuiltRoadSiteCountsAsSpendingEvenWhenLoadedAndNoPriceCountsNothing) {
  auto& manager = CreateNode("GameManager").AddComponent<isles::GameManager>();
  SceneNode& sign = CreateNode("Sign", &site->GetNode());
  sign.SetActive(false);
  sign.AddComponent<isles::RoadMoneyInteractor>().moneyAmount = GetParam();
  Init();

  site->Build(false);

  EXPECT_EQ(manager.cumulativeSpending, std::max(GetParam(), 0));
}

INSTANTIATE_TEST_SUITE_P(Prices, RoadSiteSpendingTest, ::testing::Values(250, -1));

TEST_F(ConstructorWithParticleTest, AVisibleRoadSiteShowsItsSignAndBuildingRemovesTheSitesOwnVolume) {
  SceneNode& sign = CreateNode("Sign", &site->GetNode());
  sign.AddComponent<isles::RoadMoneyInteractor>();
  sign.SetActive(false);
  site->GetNode().AddComponent<engine::BoxCollider>();
  Init();
  EXPECT_TRUE(sign.IsActiveSelf());

  site->Build(false);
  // One frame passes before the check, so a removal put off to the end of the frame counts too.
  StepFrame();
  EXPECT_EQ(site->GetNode().GetComponent<engine::BoxCollider>(), nullptr);
}

TEST_F(ConstructorWithParticleTest, AFocusOnUnlockAlsoPlaysTheEffects) {
  MakeFocusManager();
  MakeAudio();
  site->particlePrefabs = {Sparkle()};
  site->focusWhenUnlockedDelay = 0.3f;
  auto& gate = MakeSite<ConstructorWithParticle>("Gate", shop->GetNode());
  // The site stays locked until the gate is built, so the gate's build and the refresh after it
  // are what unlock it and start the focus.
  DependOn(*site, {&gate});
  Init();
  gate.Build(true);
  shop->RefreshConstructors();
  // The gate's own live build may have sounded, so only sounds after this point are held against
  // the focus.
  const int gateSounds = BuildSounds();

  StepSeconds(0.4);
  EXPECT_EQ(FocusRequests(), 1);
  EXPECT_EQ(Sparkles(), 1);
  EXPECT_EQ(BuildSounds(), gateSounds) << "no sound on a focus";
}

TEST_F(ConstructorWithParticleTest, ResettingASiteRemovesEverythingUnderItAndBuildsItAgainLive) {
  site->particlePrefabs = {Sparkle()};
  SceneNode& old = CreateNode("Old", &site->GetNode());
  // The reference turns false once the node is destroyed, which the plain pointer could not show.
  engine::Ref<SceneNode> oldRef = &old;
  Init();

  site->ResetConstructor();
  StepFrame();

  EXPECT_FALSE(oldRef);
  EXPECT_TRUE(site->isBuilt());
  // Silent builds play no effects, so one sparkle proves that the rebuild was live.
  EXPECT_EQ(Sparkles(), 1);
}

class TicketIconTest : public ConstructorWithParticleTest {
 protected:
  TicketIconTest() {
    icon = &CreateNode("Icon", &site->GetNode()).AddComponent<engine::ImageElement>();
    site->constructorIcon = icon;
    // The tests expect index 0 while the player has a ticket and index 2 while there is none.
    site->constructorSprites = {"ticket", "unused", "no_ticket"};
    CreateNode("TicketPoint", &site->GetNode()).AddComponent<isles::ConstructorRewardInteractor>();
    Init();
  }
  float IconZ() const { return icon->GetNode().GetLocalEulerAngles().z; }

  engine::ImageElement* icon = nullptr;
};

TEST_F(TicketIconTest, WithoutATicketTheIconShowsTheEmptyPictureSpinsAndTheSiteRefusesThePlayer) {
  CurrentGame::SetTicket(0);
  StepSeconds(0.6);
  EXPECT_EQ(icon->sprite, "no_ticket");
  EXPECT_FALSE(site->available);
  EXPECT_TRUE(site->rotateIcon);

  const float before = IconZ();
  StepFrames(3);
  // Three frames at 4 degrees each turn the icon by -12 degrees about z.
  EXPECT_NEAR(IconZ() - before, -12.0f, 0.01f) << "4 degrees a frame";
}

TEST_F(TicketIconTest, GainingATicketRestoresThePictureWithinTwoSeconds) {
  CurrentGame::SetTicket(0);
  StepSeconds(0.6);
  CurrentGame::SetTicket(1);
  StepSeconds(2.0);
  EXPECT_EQ(icon->sprite, "ticket");
  EXPECT_TRUE(site->available);
  EXPECT_FALSE(site->rotateIcon);
  EXPECT_EQ(icon->GetNode().GetLocalRotation(), engine::kIdentityRotation);
}

TEST_F(TicketIconTest, TheIconStopsFollowingOnceTheTicketPointIsGone) {
  CurrentGame::SetTicket(1);
  StepSeconds(0.6);
  ASSERT_EQ(icon->sprite, "ticket");
  World().Destroy(*site->GetNode().FindChild("TicketPoint"));
  // The wait outlasts the 2 s between ticket checks, so one more check runs, finds the point gone
  // and ends the repetition. The balance change after it then has no effect on the picture.
  StepSeconds(2.1);
  EXPECT_FALSE(site->IsInvoking());
  CurrentGame::SetTicket(0);
  StepSeconds(4.0);
  EXPECT_EQ(icon->sprite, "ticket");
}

}  // namespace
