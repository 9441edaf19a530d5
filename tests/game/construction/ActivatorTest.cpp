/*
 * Drives four kinds of site activator by hand, without building a real site: Prepare puts the
 * targets into their unbuilt condition and Activate into their built one. The activators sit on
 * one node and work on two others, or on box colliders attached to those, so each check reads the
 * targets and not the activator. The last test runs all four over lists with a destroyed entry.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "framework/construction/ColliderActivator.h"
#include "framework/construction/GameObjectActivationController.h"
#include "framework/construction/GameObjectActivator.h"
#include "game/construction/GameObjectDestroyer.h"
#include "tests/kit/WorldFixture.h"

namespace {

using engine::SceneNode;

class ActivatorTest : public testkit::WorldFixture {
 protected:
  SceneNode& site = CreateNode("Site");
  SceneNode& a = CreateNode("A");
  SceneNode& b = CreateNode("B");
};

TEST_F(ActivatorTest, AGameObjectActivatorHidesItsNodesUntilTheSiteIsBuilt) {
  auto& activator = site.AddComponent<isles::GameObjectActivator>();
  activator.objects = {&a, &b};

  activator.Prepare(false);
  EXPECT_FALSE(a.IsActiveSelf());
  EXPECT_FALSE(b.IsActiveSelf());
  activator.Activate(true, false);
  EXPECT_TRUE(a.IsActiveSelf());
  EXPECT_TRUE(b.IsActiveSelf());
}

TEST_F(ActivatorTest, AColliderActivatorDisablesItsVolumesUntilTheSiteIsBuilt) {
  auto& activator = site.AddComponent<isles::ColliderActivator>();
  auto& wall = a.AddComponent<engine::BoxCollider>();
  auto& gate = b.AddComponent<engine::BoxCollider>();
  activator.colliders = {&wall, &gate};

  activator.Prepare(false);
  EXPECT_FALSE(wall.IsEnabled());
  EXPECT_FALSE(gate.IsEnabled());
  activator.Activate(true, true);
  EXPECT_TRUE(wall.IsEnabled());
  EXPECT_TRUE(gate.IsEnabled());
}

TEST_F(ActivatorTest, AnActivationControllerSwapsItsTwoSetsWhateverStateItIsGiven) {
  auto& controller = site.AddComponent<isles::GameObjectActivationController>();
  controller.activateObjects = {&a};
  controller.deactivateObjects = {&b};

  // The second pass starts with A shown and B hidden, left so by the first, so Prepare has to swap
  // them back for its checks to hold.
  for (bool state : {false, true}) {
    SCOPED_TRACE(state);
    controller.Prepare(state);
    EXPECT_FALSE(a.IsActiveSelf());
    EXPECT_TRUE(b.IsActiveSelf());
    controller.Activate(state, false);
    EXPECT_TRUE(a.IsActiveSelf());
    EXPECT_FALSE(b.IsActiveSelf());
  }
}

TEST_F(ActivatorTest, ADestroyerRemovesItsNodesOnlyWhenTheSiteIsBuilt) {
  auto& destroyer = site.AddComponent<isles::GameObjectDestroyer>();
  destroyer.objects = {&a, &b};
  engine::Ref<SceneNode> refA(&a);
  engine::Ref<SceneNode> refB(&b);

  destroyer.Prepare(false);
  // The frame gives a removal requested by Prepare time to happen; without it the next check could
  // pass too early.
  StepFrame();
  EXPECT_TRUE(refA);
  // The state passed here is false, yet both nodes must go: the call itself triggers the removal,
  // not its argument.
  destroyer.Activate(false, false);
  StepFrame();
  EXPECT_FALSE(refA);
  EXPECT_FALSE(refB);
}

TEST_F(ActivatorTest, EntriesAlreadyGoneAreSkipped) {
  auto& shower = site.AddComponent<isles::GameObjectActivator>();
  auto& destroyer = site.AddComponent<isles::GameObjectDestroyer>();
  auto& colliders = site.AddComponent<isles::ColliderActivator>();
  auto& controller = site.AddComponent<isles::GameObjectActivationController>();
  auto& wall = b.AddComponent<engine::BoxCollider>();
  shower.objects = destroyer.objects = controller.activateObjects = controller.deactivateObjects = {&a, &b};
  colliders.colliders = {&wall};
  engine::Ref<SceneNode> refA(&a);
  // B goes at once and takes its collider along, so every list filled above now holds one dead
  // entry, and the collider list holds nothing else.
  World().DestroyImmediate(b);

  for (isles::ActivatorBase* activator :
       std::initializer_list<isles::ActivatorBase*>{&shower, &destroyer, &colliders, &controller}) {
    activator->Prepare(false);
    activator->Activate(true, false);
  }
  StepFrame();
  EXPECT_FALSE(refA) << "the destroyer still removes what is left";
}

}  // namespace
