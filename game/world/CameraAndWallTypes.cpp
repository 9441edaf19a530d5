/*
 * Gathers the registrations of the camera and wall components into one call. The engine's camera
 * and UI types are brought in first, since fields of the game classes refer to them, and each game
 * class then describes its own fields. A new component of this group has to be added to the list
 * before content can name it.
 */
#include "game/world/CameraAndWallTypes.h"

#include "engine/camera/CameraTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Ui.h"
#include "game/world/Billboard.h"
#include "game/world/CameraFocusManager.h"
#include "game/world/CameraZone.h"
#include "game/world/FloorData.h"
#include "game/world/OpeningShot.h"
#include "game/world/SceneEvent.h"
#include "game/world/SceneEventOnStart.h"
#include "game/world/WallData.h"
#include "game/world/WallGroup.h"
#include "game/world/WallsCreator.h"

namespace isles {

void RegisterCameraAndWallTypes(engine::TypeRegistry& types) {
  types.Use(&engine::RegisterCameraTypes);  // blend settings
  types.Use(&engine::RegisterUiTypes);      // rectangles and layouts of the walls

  SceneEvent::Register(types);
  SceneEventOnStart::Register(types);
  CameraFocusManager::Register(types);
  CameraZone::Register(types);
  OpeningShot::Register(types);
  Billboard::Register(types);
  WallsCreator::Register(types);
  WallGroup::Register(types);
  WallData::Register(types);
  FloorData::Register(types);
}

}  // namespace isles
