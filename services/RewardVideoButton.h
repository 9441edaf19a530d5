#pragma once
// RewardVideoButton: sits on a button that starts a rewarded video. Each time it is enabled (or restarted)
// it makes its button interactable again at the end of the frame, so that a button disabled while a video
// ran comes back once the screen is settled. `restartAll` does this for every such button under the
// "Canvas" node.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class Button;
class TypeRegistry;
}  // namespace engine

namespace isles {

class RewardVideoButton : public engine::Component {
 public:
  static constexpr std::string_view CanvasNodeName = "Canvas";

  engine::Ref<engine::Button> selfButton;
  engine::RoutineHandle checkRewardedCoroutine;

  void OnEnable() override;

  void restart();
  static void restartAll();

  static void Register(engine::TypeRegistry& types);

 private:
  engine::Routine MakeInteractableAtFrameEnd();
};

}  // namespace isles
