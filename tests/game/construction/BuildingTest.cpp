/*
 * Builds small trees of buildings and build sites and checks what Init does to them: naming,
 * storage keys, readying the sites, and the growth animation. The first group looks at how Init
 * and RefreshConstructors walk the tree, with sites that count their calls. The second group sets
 * component flags before Init, steps time through a half-second animation and compares the flags
 * afterwards. Components have to be in place before Init, because later ones are left out of the
 * switching.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "framework/construction/Building.h"
#include "tests/game/construction/BuildingTestScene.h"

namespace {

using buildingtest::CountingSite;
using buildingtest::Probe;
using engine::SceneNode;
using isles::Building;
using isles::BuildingBase;

class BuildingInitTest : public buildingtest::BuildingScene {};

TEST_F(BuildingInitTest, NestedBuildingsTakeTheirNameFromInitAndChainTheirOwnersKeys) {
  auto& root = MakeBuilding("Unnamed");
  root.Init(nullptr, "Island", false);
  SceneNode& farmSite = CreateNode("Farm", &root.GetNode());
  auto& farm = MakeBuilding<Building>("Farm(Clone)", &farmSite);
  // The key is the owner's key, an underscore and the name given here, so owners must be
  // initialised first: Island, then Island_Farm, then Island_Farm_Mill. The node names ending in
  // (Clone) play no part in it.
  farm.Init(&root, "Farm", false);
  SceneNode& millSite = CreateNode("Mill", &farm.GetNode());
  auto& mill = MakeBuilding<Building>("Mill(Clone)", &millSite);
  mill.Init(&farm, "Mill", false);

  EXPECT_EQ(root.GetNode().GetName(), "Island");
  EXPECT_EQ(root.storageKey(), "Island");
  EXPECT_EQ(farm.storageKey(), "Island_Farm");
  EXPECT_EQ(mill.storageKey(), "Island_Farm_Mill");
  EXPECT_EQ(mill.owner.Get(), &farm);
}

TEST_F(BuildingInitTest, EverySiteInTheSubtreeHiddenOnesIncludedIsInitialisedAndAvailableUnlessAnimated) {
  for (bool animate : {false, true}) {
    SCOPED_TRACE(animate ? "animated" : "not animated");
    auto& building = MakeBuilding("Yard");
    CountingSite& open = MakeSite("Open", building.GetNode());
    SceneNode& hidden = CreateNode("Hidden", &building.GetNode());
    // Hiding the parent before Init means a walk that skips inactive nodes would miss the deep
    // site.
    hidden.SetActive(false);
    CountingSite& deep = MakeSite("Deep", hidden);

    building.Init(nullptr, "Yard", animate);

    for (CountingSite* site : {&open, &deep}) {
      EXPECT_EQ(site->inits, 1);
      EXPECT_EQ(site->ownerBuilding.Get(), &building);
      // Init refreshes each site exactly once; a second refresh in the animated case would fail
      // here too.
      EXPECT_EQ(site->refreshes, 1);
    }
    // Not animated: available from Init. Animated: the base building's Animate switches its activities on at
    // once, which makes every site available again.
    EXPECT_TRUE(open.available);
    EXPECT_TRUE(deep.available);
  }
}

TEST_F(BuildingInitTest, AMainLayerBuildingBuiltWithAnimationHasItsSitesAvailableAtOnce) {
  // Sites are handed `available` = not animated, then SetActivities(false) makes them available at once.
  auto& building = MakeBuilding<Building>("Yard");
  CountingSite& site = MakeSite("Gate", building.GetNode());
  building.Init(nullptr, "Yard", true);
  EXPECT_TRUE(site.available);
}

TEST_F(BuildingInitTest, RefreshReachesEverySiteInTreeOrderIncludingHiddenAndNestedOnes) {
  std::vector<std::string> order;
  auto& root = MakeBuilding("Root");
  CountingSite& a = MakeSite("A", root.GetNode());
  a.order = &order;
  // The nested building hangs below site A, so the expected order is depth first, with A ahead of
  // A1 and the hidden branch last.
  auto& nested = MakeBuilding("A(Clone)", &a.GetNode());
  MakeSite("A1", nested.GetNode()).order = &order;
  SceneNode& hidden = CreateNode("Hidden", &root.GetNode());
  hidden.SetActive(false);
  MakeSite("B", hidden).order = &order;

  // No Init is run, so the list holds the names from this one pass only.
  root.RefreshConstructors();

  EXPECT_EQ(order, (std::vector<std::string>{"A", "A1", "B"}));
}

TEST_F(BuildingInitTest, ABuildingWithoutSitesInitialisesAndAnimates) {
  auto& building = MakeBuilding<Building>("Shed");
  building.Init(nullptr, "Shed", true);
  // The appear duration is left at its default, and the growth must be finished within these 0.4
  // seconds.
  StepSeconds(0.4);
  EXPECT_EQ(building.GetNode().GetLocalScale(), engine::Vec3(1.0f));
}

// A building with a behaviour on and one off, a volume on and one off, a renderer and a site.
class BuildingAppearTest : public buildingtest::BuildingScene {
 protected:
  BuildingAppearTest() {
    building = &MakeBuilding<Building>("Farm(Clone)");
    building->appearDuration = 0.5f;
    SceneNode& body = CreateNode("Body", &building->GetNode());
    on = &body.AddComponent<Probe>();
    off = &body.AddComponent<Probe>();
    // One behaviour and one volume start switched off, so that restoring recorded flags can be
    // told apart from simply enabling everything when the animation ends.
    off->SetEnabled(false);
    zone = &body.AddComponent<engine::BoxCollider>();
    solid = &CreateNode("Wall", &body).AddComponent<engine::BoxCollider>();
    solid->SetEnabled(false);
    renderer = &body.AddComponent<engine::MeshRenderer>();
    site = &MakeSite("Gate", building->GetNode());
  }

  void ExpectRecordedFlags() {
    EXPECT_TRUE(on->IsEnabled());
    EXPECT_FALSE(off->IsEnabled());
    EXPECT_TRUE(zone->IsEnabled());
    EXPECT_FALSE(solid->IsEnabled());
  }

  Building* building = nullptr;
  Probe* on = nullptr;
  Probe* off = nullptr;
  engine::BoxCollider* zone = nullptr;
  engine::BoxCollider* solid = nullptr;
  engine::MeshRenderer* renderer = nullptr;
  CountingSite* site = nullptr;
};

TEST_F(BuildingAppearTest, BuiltLiveItsBehaviourAndVolumesStayOffForTheAppearDurationThenReturnToTheirFlags) {
  building->Init(nullptr, "Farm", true);

  EXPECT_FALSE(on->IsEnabled());
  EXPECT_FALSE(zone->IsEnabled());
  EXPECT_TRUE(site->IsEnabled()) << "build sites are not switched";
  EXPECT_TRUE(site->available);
  EXPECT_TRUE(renderer->IsEnabled()) << "the building stays visible while it grows";
  // No frame has run yet, so Init itself must set the zero scale; otherwise the building would
  // show at full size for a moment.
  EXPECT_EQ(building->GetNode().GetLocalScale(), engine::Vec3(0.0f));

  // 0.4 of the 0.5 seconds have passed, so the scale lies strictly between 0 and 1. The next 0.2
  // seconds bring the total to 0.6, past the end.
  StepSeconds(0.4);
  EXPECT_FALSE(on->IsEnabled());
  EXPECT_FALSE(zone->IsEnabled());
  const float midway = building->GetNode().GetLocalScale().x;
  EXPECT_GT(midway, 0.0f);
  EXPECT_LT(midway, 1.0f);

  StepSeconds(0.2);
  ExpectRecordedFlags();
  EXPECT_EQ(building->GetNode().GetLocalScale(), engine::Vec3(1.0f));
}

TEST_F(BuildingAppearTest, RebuiltAtLoadItDoesNotTweenAndItsComponentsKeepTheirStates) {
  building->Init(nullptr, "Farm", false);

  EXPECT_FALSE(engine::Tweens::IsTweening(building->GetNode()));
  EXPECT_EQ(building->GetNode().GetLocalScale(), engine::Vec3(1.0f));
  ExpectRecordedFlags();
  // A further frame catches a switch that is put off until after Init returns.
  StepFrame();
  ExpectRecordedFlags();
}

TEST_F(BuildingAppearTest, ComponentsAndVolumesDestroyedDuringTheAnimationAreSkipped) {
  building->Init(nullptr, "Farm", true);
  // Init has already recorded both components, so the end of the animation meets entries that no
  // longer exist. The checks below read only the two survivors.
  World().Destroy(*on);
  World().Destroy(*zone);
  StepSeconds(0.6);
  EXPECT_FALSE(off->IsEnabled());
  EXPECT_FALSE(solid->IsEnabled());
  EXPECT_EQ(building->GetNode().GetLocalScale(), engine::Vec3(1.0f));
}

TEST_F(BuildingAppearTest, ABehaviourAddedAfterInitIsNotSwitched) {
  building->Init(nullptr, "Farm", true);
  auto& late = CreateNode("Late", &building->GetNode()).AddComponent<Probe>();
  // If the animation's end enabled whatever it found under the building, this flag would turn on;
  // only components recorded during Init are touched.
  late.SetEnabled(false);
  StepSeconds(0.6);
  EXPECT_FALSE(late.IsEnabled());
  ExpectRecordedFlags();
}

}  // namespace
