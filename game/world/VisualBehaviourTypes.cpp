/*
 * Registers five visual components, after asking the registry for the engine type sets they rely
 * on.
 */
#include "game/world/VisualBehaviourTypes.h"

#include "engine/anim/AnimationTypes.h"
#include "engine/camera/CameraTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Render.h"
#include "game/world/AutoDestroy.h"
#include "game/world/AutoRotate.h"
#include "game/world/CharacterCreator.h"
#include "game/world/PostFilter.h"
#include "game/world/ResolutionLimitter.h"

namespace isles {

void RegisterVisualBehaviourTypes(engine::TypeRegistry& types) {
  // These come before the classes below, so the engine types are already known when a component's
  // registration refers to them.
  types.Use(&engine::RegisterRenderTypes);     // the filter material, the player's models
  types.Use(&engine::RegisterCameraTypes);     // the player's follow camera
  types.Use(&engine::RegisterAnimationTypes);  // the player's controller

  CharacterCreator::Register(types);
  AutoRotate::Register(types);
  AutoDestroy::Register(types);
  PostFilter::Register(types);
  ResolutionLimitter::Register(types);
}

}  // namespace isles
