#include "game/ui/GameUiTypes.h"

#include "engine/audio/Audio.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Ui.h"
#include "framework/construction/BuildingTypes.h"
#include "game/money/BuildMoney.h"
#include "game/ui/AudioManager.h"
#include "game/ui/BackKey.h"
#include "game/ui/FinaleSummaryPopup.h"
#include "game/ui/FloatingText.h"
#include "game/ui/FloatingTextSpawner.h"
#include "game/ui/GoalHint.h"
#include "game/ui/Inventory.h"
#include "game/ui/LoadingIconRotater.h"
#include "game/ui/MainHud.h"
#include "game/ui/OfflineSummaryPopup.h"
#include "game/ui/SettingsPopup.h"
#include "game/ui/ShopItemDefinition.h"
#include "game/world/CameraAndWallTypes.h"
#include "game/world/MapFinale.h"
#include "game/world/PlayStats.h"
#include "game/world/VisualBehaviourTypes.h"

namespace isles {

void RegisterGameUiTypes(engine::TypeRegistry& types) {
  types.Use(&engine::RegisterUiTypes);
  types.Use(&engine::RegisterAudioTypes);
  types.Use(&RegisterVisualBehaviourTypes);  // the floating text removes itself with AutoDestroy
  types.Use(&RegisterCameraAndWallTypes);    // and faces the camera with a Billboard
  types.Use(&RegisterBuildingTypes);         // the finale is an activator of the last site

  // The HUD's note template names it; it moves to the money module's registration once that exists.
  BuildMoney::Register(types);

  MainHud::Register(types);
  AudioManager::Register(types);
  OfflineSummaryPopup::Register(types);
  SettingsPopup::Register(types);
  BackKey::Register(types);
  FloatingText::Register(types);
  FloatingTextSpawner::Register(types);
  LoadingIconRotater::Register(types);
  ShopItemDefinition::Register(types);
  Inventory::Register(types);
  GoalHint::Register(types);
  // The finale and the figures its summary shows.
  FinaleSummaryPopup::Register(types);
  MapFinale::Register(types);
  PlayClock::Register(types);
}

}  // namespace isles
