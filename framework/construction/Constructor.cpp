#include "framework/construction/Constructor.h"

#include "engine/core/SceneNode.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/construction/BuildingBase.h"
#include "framework/construction/SiteLoad.h"
#include "game/world/CameraFocusManager.h"

namespace isles {

std::string Constructor::focusedKey() const {
  std::string key;
  if (const BuildingBase* owner = ownerBuilding.Get()) key = owner->storageKey() + "_";
  key += GetNode().GetName();
  key += "_focused";
  return key;
}

bool Constructor::isCameraFocused() const { return engine::Prefs::GetInt(focusedKey(), 0) == 1; }

void Constructor::SetIsCameraFocused(bool value) { engine::Prefs::SetInt(focusedKey(), value ? 1 : 0); }

void Constructor::Init(BuildingBase* _owner) {
  ConstructorBase::Init(_owner);
  isVisible = ConstructorBase::checkDependencies();
}

bool Constructor::checkDependencies() { return CheckAndRequestFocus(); }

bool Constructor::CheckAndRequestFocus() {
  const bool visible = ConstructorBase::checkDependencies();
  // Only a site that was hidden when its building started and is shown now asks. A site visible from the
  // start that hides later asks nothing: the camera would fly to a hidden node and the once-ever request
  // would be spent before the site could reappear.
  if (!focusWhenUnlocked || isVisible || !visible || isCameraFocused()) return visible;

  SetIsCameraFocused(true);
  // A site that appears while the save rebuilds the map was already there when the player left: it is
  // remembered as shown, whatever its key said, and the camera stays with the player.
  if (SiteLoad::InProgress()) return visible;
  if (focusWhenUnlockedDelay > 0.0f) {
    Invoke([this] { FocusUnlockedArea(); }, focusWhenUnlockedDelay);
  } else {
    CameraFocusManager::AddUnlockedArea(&GetNode());
  }
  return visible;
}

void Constructor::FocusUnlockedArea() { CameraFocusManager::AddUnlockedArea(&GetNode()); }

void Constructor::Register(engine::TypeRegistry& types) {
  types.ComponentClass<Constructor>("Constructor")
      .Base<ConstructorBase>()
      .Field("info", &Constructor::info)
      .Field("focusWhenUnlocked", &Constructor::focusWhenUnlocked)
      .Field("focusWhenUnlockedDelay", &Constructor::focusWhenUnlockedDelay)
      .Field("isVisible", &Constructor::isVisible)
      .Method("FocusUnlockedArea", &Constructor::FocusUnlockedArea);
}

}  // namespace isles
