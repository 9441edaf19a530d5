/*
 * Follows building sites from hidden to shown to built, and checks when showing one asks the
 * camera for a pan. Most tests call BuildMap, build the gate, and call RefreshConstructors so that
 * the farm's dependency is tested again. Build(true) stands for a build by the player and
 * Build(false) for one restored from the save, which shows sites without a pan. Whether a site has
 * had its focus is kept in Prefs, which outlasts a restart of the world. The last tests look at
 * what Build itself creates and switches on.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneNode.h"
#include "engine/data/Resources.h"
#include "engine/reflect/Template.h"
#include "framework/construction/Building.h"
#include "framework/construction/ConstructorPrefsDependency.h"
#include "framework/construction/DependencyBase.h"
#include "framework/construction/GameObjectActivator.h"
#include "game/construction/GameShop.h"
#include "tests/framework/construction/SiteTestScene.h"
#include "tests/kit/SceneJson.h"

namespace {

using engine::SceneNode;
using isles::BuildingBase;
using isles::Constructor;

// Passes once the watched site is built.
class WatchedSiteBuilt : public isles::DependencyBase {
 public:
  // Static because the component is created from a template during Build, when a test has no
  // instance to set a field on. While it is empty, Check fails.
  static inline engine::Ref<isles::ConstructorBase> watched;
  bool Check() override { return watched && watched->isBuilt(); }
  // Registration by name is what lets the Yard template list this class among its components.
  static void Register(engine::TypeRegistry& types) {
    types.Use(&isles::RegisterGameTypes);
    types.ComponentClass<WatchedSiteBuilt>("WatchedSiteBuilt").Base<isles::DependencyBase>();
  }
};

class SiteUnlockTest : public sitetest::SiteScene {
 protected:
  SiteUnlockTest() { engine::TypeRegistry::Global().Use(&WatchedSiteBuilt::Register); }
  // Root with a gate (no dependencies) and a farm that waits for the gate.
  void BuildMap() {
    root = &MakeRoot();
    gate = &MakeSite("Gate", root->GetNode());
    farm = &MakeSite("Farm", root->GetNode());
    DependOn(*farm, {gate});
    // Comes last, since Init tests the dependencies and hides the farm. The name given here starts
    // the storage keys, as in Root_Farm_focused.
    root->Init(nullptr, "Root", false);
  }

  // These point into the current world, so after RestartWorld they must not be used until BuildMap
  // has set them again.
  BuildingBase* root = nullptr;
  Constructor* gate = nullptr;
  Constructor* farm = nullptr;
};

TEST_F(SiteUnlockTest, ASiteWithoutDependenciesIsVisibleFromInitAndNeverAsksForFocus) {
  // FocusRequests also returns 0 when there is no manager, so one must exist for a count of 0 to
  // prove anything.
  MakeFocusManager();
  BuildMap();

  EXPECT_TRUE(gate->GetNode().IsActiveSelf());
  EXPECT_TRUE(gate->isVisible);
  root->RefreshConstructors();
  EXPECT_EQ(FocusRequests(), 0);
  // The key must be missing altogether, not just 0: a site visible from the start leaves no focus
  // record.
  EXPECT_FALSE(Prefs().HasKey("Root_Gate_focused"));
}

TEST_F(SiteUnlockTest, AHiddenSiteAppearsWhenTheSiteItWaitsForIsBuiltAndAsksForFocusOnce) {
  MakeFocusManager();
  BuildMap();
  ASSERT_FALSE(farm->GetNode().IsActiveSelf());
  EXPECT_FALSE(farm->isVisible);

  gate->Build(true);
  EXPECT_TRUE(gate->isBuilt());
  root->RefreshConstructors();

  EXPECT_TRUE(farm->GetNode().IsActiveSelf());
  EXPECT_EQ(FocusRequests(), 1);
  // The request must aim at the farm that appeared, not at the gate that was built.
  EXPECT_EQ(isles::CameraFocusManager::Instance->history.front().Get(), &farm->GetNode());
  EXPECT_EQ(Prefs().GetInt("Root_Farm_focused", 0), 1);

  root->RefreshConstructors();
  root->RefreshConstructors();
  EXPECT_EQ(FocusRequests(), 1) << "once visible, refreshing again asks nothing more";
}

TEST_F(SiteUnlockTest, AfterARestartTheRememberedFocusIsNotAskedAgain) {
  MakeFocusManager();
  BuildMap();
  gate->Build(true);
  root->RefreshConstructors();
  ASSERT_EQ(FocusRequests(), 1);

  // The preferences survive this but the focus manager does not. The new manager starts with an
  // empty history, so the final count covers the second run only.
  RestartWorld();
  MakeFocusManager();
  BuildMap();
  // A remembered focus does not make the site visible; its dependency still has to pass.
  ASSERT_FALSE(farm->GetNode().IsActiveSelf());
  gate->Build(false);  // what the gate's pay-in point does when it loads as paid
  root->RefreshConstructors();

  EXPECT_TRUE(farm->GetNode().IsActiveSelf());
  EXPECT_EQ(FocusRequests(), 0);
}

// The save may hold a site's key at 0 (or none): one shown while the map rebuilds is marked shown all the same.
TEST_F(SiteUnlockTest, ASiteShownWhileTheSaveRebuildsTheMapIsMarkedShownWithoutAPan) {
  MakeFocusManager();
  // Stores an explicit 0, so the test fails if a key that merely exists is taken as already shown.
  Prefs().SetInt("Root_Farm_focused", 0);
  BuildMap();
  Constructor& barn = MakeSite("Barn", root->GetNode());
  DependOn(barn, {farm});
  // The barn is added after the root's Init has run, so it has to be initialised by hand.
  barn.Init(root);
  barn.focusWhenUnlockedDelay = 0.5f;

  gate->Build(false);  // what the gate's pay-in point does when it loads as paid
  root->RefreshConstructors();
  EXPECT_TRUE(farm->GetNode().IsActiveSelf());
  EXPECT_EQ(Prefs().GetInt("Root_Farm_focused", 0), 1);
  // Waits well beyond the barn's 0.5 s delay, so a request that was only postponed would be
  // counted.
  StepSeconds(1.0);
  EXPECT_EQ(FocusRequests(), 0);

  farm->Build(true);  // the player's first build of the run
  root->RefreshConstructors();
  // Just past the 0.5 s delay, so the barn's request is due. It is the first in the history, which
  // shows that the farm never made one.
  StepSeconds(0.6);
  EXPECT_EQ(FocusRequests(), 1);
  EXPECT_EQ(isles::CameraFocusManager::Instance->history.front().Get(), &barn.GetNode());
}

TEST_F(SiteUnlockTest, TheRootsTestAfterStartShowsSitesWithoutAPan) {
  MakeFocusManager();
  auto& shop = MakeRoot<isles::GameShop>("Shop");
  Constructor& tower = MakeSite("Tower", shop.GetNode());
  auto& key = tower.GetNode().AddComponent<isles::ConstructorPrefsDependency>();
  // The tower waits for the preference tower_ready to be 1. It is not set yet, so Init hides the
  // site.
  key.definitons.push_back({"tower_ready", 1});
  shop.Init(nullptr, "Shop", false);
  ASSERT_FALSE(tower.GetNode().IsActiveSelf());

  Prefs().SetInt("tower_ready", 1);  // a rebuilt site elsewhere set it, in a building the shop re-tests
  // RefreshConstructors is not called here: the shop has to re-test its sites itself as the frames
  // run.
  StepSeconds(0.1);
  EXPECT_TRUE(tower.GetNode().IsActiveSelf());
  EXPECT_EQ(FocusRequests(), 0);
  EXPECT_EQ(Prefs().GetInt("Shop_Tower_focused", 0), 1);
}

TEST_F(SiteUnlockTest, ADelayedFocusIsAskedForOnlyAfterTheDelay) {
  MakeFocusManager();
  BuildMap();
  farm->focusWhenUnlockedDelay = 0.5f;
  gate->Build(true);
  root->RefreshConstructors();

  EXPECT_EQ(FocusRequests(), 0);
  EXPECT_EQ(Prefs().GetInt("Root_Farm_focused", 0), 1) << "remembered when asked, not when shown";
  // The waits add up around the 0.5 s delay: at 0.4 s nothing has been asked, at 0.6 s the request
  // is in.
  StepSeconds(0.4);
  EXPECT_EQ(FocusRequests(), 0);
  StepSeconds(0.2);
  EXPECT_EQ(FocusRequests(), 1);
}

TEST_F(SiteUnlockTest, ASiteThatShouldNotFocusAppearsWithoutAsking) {
  MakeFocusManager();
  BuildMap();
  farm->focusWhenUnlocked = false;
  gate->Build(true);
  root->RefreshConstructors();

  EXPECT_TRUE(farm->GetNode().IsActiveSelf());
  EXPECT_EQ(FocusRequests(), 0);
  // Turning focus off also leaves the record unwritten, so nothing claims that a pan took place.
  EXPECT_FALSE(Prefs().HasKey("Root_Farm_focused"));
}

TEST_F(SiteUnlockTest, ASiteVisibleAtStartThatHidesLaterDoesNotAskForFocusOnAHiddenNode) {
  MakeFocusManager();
  root = &MakeRoot();
  SceneNode& flagged = CreateNode("Banner", &root->GetNode());
  auto& banner = flagged.AddComponent<Constructor>();
  // Despite its name this is an ordinary dependency, which passes when the listed sites are built.
  // Its list is empty during Init, so the banner starts visible; adding the unbuilt Pending later
  // makes it fail.
  auto& hideWhenBuilt = flagged.AddComponent<isles::ConstructorDependency>();
  Constructor& pending = MakeSite("Pending", root->GetNode());
  root->Init(nullptr, "Root", false);
  ASSERT_TRUE(banner.isVisible);

  // The dependency starts failing: the site hides.
  hideWhenBuilt.constructors.emplace_back(&pending);
  root->RefreshConstructors();

  EXPECT_FALSE(flagged.IsActiveSelf());
  EXPECT_EQ(FocusRequests(), 0);
  EXPECT_FALSE(Prefs().HasKey("Root_Banner_focused"));
}

TEST_F(SiteUnlockTest, BuildingWithoutATemplateCreatesNothingButRunsTheActivators) {
  root = &MakeRoot();
  Constructor& site = MakeSite("Well", root->GetNode());
  SceneNode& bucket = CreateNode("Bucket");
  auto& activator = site.GetNode().AddComponent<isles::GameObjectActivator>();
  // The bucket is a root node outside the site, so it does not count among the site's children,
  // which must still number 0 after Build.
  activator.objects.emplace_back(&bucket);
  root->Init(nullptr, "Root", false);
  EXPECT_FALSE(bucket.IsActiveSelf()) << "Init prepares the activators: what the built site shows is hidden";

  site.Build(false);

  EXPECT_TRUE(site.isBuilt());
  EXPECT_TRUE(bucket.IsActiveSelf());
  EXPECT_EQ(site.GetNode().GetChildCount(), 0u);
}

TEST_F(SiteUnlockTest, BuildingCreatesTheBuildingUnderTheSiteNamedAndKeyedAfterIt) {
  testkit::ProvideResourceJson("templates/test/Mill", R"({"name": "MillModel",
      "components": [{"type": "Building"}],
      "children": [{"name": "Annex", "components": [{"type": "Constructor"}]}]})");
  // The template's root is called MillModel, so finding the name Mill later proves that the
  // building was renamed after its site.
  root = &MakeRoot();
  Constructor& site = MakeSite("Mill", root->GetNode());
  site.constructionPrefab = engine::Resources::Load<engine::Template>("templates/test/Mill").Get();
  root->Init(nullptr, "Root", false);

  site.Build(false);

  ASSERT_EQ(site.GetNode().GetChildCount(), 1u);
  auto* building = site.GetNode().GetChild(0).GetComponent<BuildingBase>();
  ASSERT_NE(building, nullptr);
  EXPECT_EQ(building->GetNode().GetName(), "Mill");
  EXPECT_EQ(building->owner.Get(), root);
  // The key joins the owner's key and the site's name: Root and Mill give Root_Mill.
  EXPECT_EQ(building->storageKey(), "Root_Mill");
  auto* annex = building->GetNode().FindChild("Annex")->GetComponent<Constructor>();
  ASSERT_NE(annex, nullptr);
  EXPECT_EQ(annex->ownerBuilding.Get(), building) << "the new building initialised its own sites";
}

TEST_F(SiteUnlockTest, ASiteIsMarkedBuiltBeforeItsBuildingInitialisesSoTheNewSitesSeeIt) {
  // The shed inside the new building waits for the very site that creates it.
  testkit::ProvideResourceJson("templates/test/Yard", R"({"name": "Yard",
      "components": [{"type": "Building"}],
      "children": [{"name": "Shed", "components": [{"type": "Constructor"}, {"type": "WatchedSiteBuilt"}]}]})");
  root = &MakeRoot();
  Constructor& site = MakeSite("Yard", root->GetNode());
  site.constructionPrefab = engine::Resources::Load<engine::Template>("templates/test/Yard").Get();
  root->Init(nullptr, "Root", false);
  // Must be set before Build, which creates the shed and tests its dependency in the same call.
  WatchedSiteBuilt::watched = &site;

  site.Build(false);

  SceneNode* shed = site.GetNode().GetChild(0).FindChild("Shed");
  ASSERT_NE(shed, nullptr);
  // No refresh follows Build, so the shed is active only if the site already counted as built
  // while the new building initialised. Marking it afterwards would leave the shed hidden here.
  EXPECT_TRUE(shed->IsActiveSelf());
}

}  // namespace
