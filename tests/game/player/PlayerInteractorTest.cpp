/*
 * Checks that an Interactor finds the IInteractable component on the object given to Init and
 * yields null both before Init and after that object is destroyed.
 */
#include <gtest/gtest.h>

#include "game/player/IInteractable.h"
#include "game/player/Interactor.h"
#include "tests/kit/WorldFixture.h"

namespace {

class Lever final : public engine::Component, public isles::IInteractable {
 public:
  int pulls = 0;
  // Adds the value instead of counting calls, so Interact(2) leaves pulls at 2.
  bool Interact(int value) override {
    pulls += value;
    return true;
  }
};

using PlayerInteractorTest = testkit::WorldFixture;

TEST_F(PlayerInteractorTest, AnInteractorReachesTheInteractableOnItsObjectUntilTheObjectIsGone) {
  auto& interactor = CreateNode("Hand").AddComponent<isles::Interactor>();
  EXPECT_EQ(interactor.interactable(), nullptr);

  engine::SceneNode& object = CreateNode("Lever");
  Lever& lever = object.AddComponent<Lever>();
  interactor.Init(&object);
  ASSERT_EQ(interactor.interactable(), &lever);
  EXPECT_TRUE(interactor.interactable()->Interact(2));
  EXPECT_EQ(lever.pulls, 2);

  World().Destroy(object);
  // The frame lets the destruction finish before the interactor is asked again.
  StepFrame();
  EXPECT_EQ(interactor.interactable(), nullptr);
}

}  // namespace
