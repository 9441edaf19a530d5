/*
 * Fires a controller's trigger by name, optionally after a pass that clears the trigger parameters
 * and leaves parameters of other types untouched.
 */
#include "framework/core/AnimatorExtensions.h"

#include "engine/anim/AnimationController.h"

namespace isles {

void AnimatorExtensions::ResetAllAnimatorTriggers(engine::AnimationController& animator) {
  for (const engine::AnimatorParameter& parameter : animator.GetParameters()) {
    if (parameter.type == engine::AnimatorParameterType::Trigger) animator.ResetTrigger(parameter.nameHash);
  }
}

void AnimatorExtensions::SetTrigger(engine::AnimationController& animator, std::string_view name,
                                    bool resetAllTriggers) {
  // Clearing has to come first; done after the set, it would wipe the trigger just fired.
  if (resetAllTriggers) ResetAllAnimatorTriggers(animator);
  animator.SetTrigger(name);
}

}  // namespace isles
