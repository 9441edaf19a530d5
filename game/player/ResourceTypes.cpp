/*
 * Enters the resource, mask and Segway classes in a type registry, after the engine and framework
 * groups that their fields refer to.
 */
#include "game/player/ResourceTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/setup/EngineTypes.h"
#include "framework/core/FrameworkCoreTypes.h"
#include "game/player/InteractableBase.h"
#include "game/player/MainResource.h"
#include "game/player/MaskController.h"
#include "game/player/SegwayPopup.h"
#include "game/player/SegwayPowerup.h"

namespace isles {

void RegisterResourceTypes(engine::TypeRegistry& types) {
  types.Use(&engine::RegisterEngineTypes);  // colliders, renderers, materials, UI
  types.Use(&RegisterFrameworkCoreTypes);   // product definitions

  // Each class describes its own fields; this list decides just which ones take part.
  InteractableBase::Register(types);
  MainResource::Register(types);
  MaskController::Register(types);
  SegwayPowerup::Register(types);
  SegwayPopup::Register(types);
}

}  // namespace isles
