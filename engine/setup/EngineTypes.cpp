/*
 * Gathers the engine modules' registration functions behind one call. Each is handed to
 * TypeRegistry::Use as a function pointer and not called directly, which is what keeps a module
 * from registering twice; a new module needs its own line in RegisterEngineTypes.
 */
#include "engine/setup/EngineTypes.h"

#include "engine/anim/AnimationTypes.h"
#include "engine/audio/Audio.h"
#include "engine/camera/CameraTypes.h"
#include "engine/input/Input.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Render.h"
#include "engine/setup/NavObstacle.h"
#include "engine/setup/NavSurface.h"
#include "engine/ui/Ui.h"

namespace engine {
namespace {
// Wraps the two navigation markers in one function, so that they can go through Use like the
// modules.
void RegisterSetupTypes(TypeRegistry& types) {
  NavSurface::Register(types);
  NavObstacle::Register(types);
}
}  // namespace

void RegisterEngineTypes(TypeRegistry& types) {
  types.Use(&RegisterPhysicsTypes);
  types.Use(&RegisterNavigationTypes);
  types.Use(&RegisterAnimationTypes);
  types.Use(&RegisterCameraTypes);
  types.Use(&RegisterUiTypes);
  types.Use(&RegisterInputTypes);
  types.Use(&RegisterAudioTypes);
  types.Use(&RegisterRenderTypes);
  types.Use(&RegisterSetupTypes);
}

}  // namespace engine
