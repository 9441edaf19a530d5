/*
 * Re-enables a button through a routine that waits for the end of the frame. OnEnable and
 * restartAll both go through restart.
 */
#include "services/RewardVideoButton.h"

#include <vector>

#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"

namespace isles {

void RewardVideoButton::OnEnable() {
  selfButton = GetNode().GetComponent<engine::Button>();
  restart();
}

void RewardVideoButton::restart() {
  // Stopping the earlier routine first leaves at most one pending per button, however often
  // restart is called in a frame.
  StopRoutine(checkRewardedCoroutine);
  checkRewardedCoroutine = StartRoutine(MakeInteractableAtFrameEnd());
}

engine::Routine RewardVideoButton::MakeInteractableAtFrameEnd() {
  co_await engine::Wait::EndOfFrame();
  // The button may be missing, or gone by the time the wait ends.
  if (engine::Button* button = selfButton.Get()) button->interactable = true;
}

void RewardVideoButton::restartAll() {
  engine::World* world = engine::World::Current();
  // Without a world or a canvas node there is nothing to restart.
  if (world == nullptr) return;
  engine::SceneNode* canvas = world->FindByName(CanvasNodeName);
  if (canvas == nullptr) return;
  std::vector<RewardVideoButton*> buttons;
  canvas->GetComponentsInChildren(buttons);
  for (RewardVideoButton* button : buttons) button->restart();
}

void RewardVideoButton::Register(engine::TypeRegistry& types) {
  types.ComponentClass<RewardVideoButton>("RewardVideoButton");
}

}  // namespace isles
