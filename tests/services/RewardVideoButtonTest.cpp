// Rewarded buttons come back interactable at the end of the frame in which they were enabled or restarted.
#include <gtest/gtest.h>

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "game/GameTypes.h"
#include "services/RewardVideoButton.h"
#include "tests/kit/WorldFixture.h"

namespace {

using isles::RewardVideoButton;

class RewardVideoButtonTest : public testkit::WorldFixture {
 protected:
  // The button is switched off before RewardVideoButton is added, so a later true comes from that
  // component and not from the button's initial state. A null parent leaves the node outside any
  // canvas.
  engine::Button& MakeButton(const char* name, engine::SceneNode* parent) {
    engine::SceneNode& node = CreateNode(name, parent);
    engine::Button& button = node.AddComponent<engine::Button>();
    button.interactable = false;
    node.AddComponent<RewardVideoButton>();
    return button;
  }
};

TEST_F(RewardVideoButtonTest, AnEnabledButtonBecomesInteractableAtTheEndOfTheFrame) {
  engine::Button& button = MakeButton("Rewarded", nullptr);
  EXPECT_FALSE(button.interactable);
  StepFrame();
  EXPECT_TRUE(button.interactable);
}

TEST_F(RewardVideoButtonTest, RestartAllReachesTheActiveButtonsUnderTheCanvasOnly) {
  engine::SceneNode& canvas = CreateNode("Canvas");
  engine::SceneNode& panel = CreateNode("Panel", &canvas);
  engine::Button& nested = MakeButton("Nested", &panel);
  engine::Button& hidden = MakeButton("Hidden", &canvas);
  engine::Button& outside = MakeButton("Outside", nullptr);
  // Lets the first enabling run its course for all three buttons. Otherwise that pending change
  // could switch them on in the next frame and be mistaken for the work of restartAll().
  StepFrame();
  hidden.GetNode().SetActive(false);
  // All three start from false again, so whichever is true at the end was reached by restartAll().
  nested.interactable = hidden.interactable = outside.interactable = false;

  RewardVideoButton::restartAll();
  StepFrame();

  EXPECT_TRUE(nested.interactable);
  // Each of these two fails one condition: Hidden is under the canvas but inactive, and Outside is
  // active but has no canvas above it.
  EXPECT_FALSE(hidden.interactable);
  EXPECT_FALSE(outside.interactable);
}

TEST_F(RewardVideoButtonTest, IsRegisteredWithTheGameTypes) {
  engine::TypeRegistry types;
  // The lookup is by name in a fresh registry, so it succeeds only if RegisterGameTypes itself
  // adds the class.
  types.Use(&isles::RegisterGameTypes);
  EXPECT_NE(types.FindClass("RewardVideoButton"), nullptr);
}

}  // namespace
