/*
 * Registers the controller asset class, then the AnimationController component class, with the
 * given registry.
 */
#include "engine/anim/AnimationTypes.h"

#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationControllerAsset.h"

namespace engine {

void RegisterAnimationTypes(TypeRegistry& types) {
  AnimationControllerAsset::Register(types);
  AnimationController::Register(types);
}

}  // namespace engine
