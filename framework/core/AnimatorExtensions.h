#pragma once
// AnimatorExtensions: trigger helpers for animation controllers.
#include <string_view>

namespace engine {
class AnimationController;
}

namespace isles {

class AnimatorExtensions {
 public:
  AnimatorExtensions() = delete;

  // Resets every parameter of kind trigger.
  static void ResetAllAnimatorTriggers(engine::AnimationController& animator);
  // Sets trigger `name`, after resetting all triggers when `resetAllTriggers`.
  static void SetTrigger(engine::AnimationController& animator, std::string_view name, bool resetAllTriggers);
};

}  // namespace isles
