#include "framework/core/StorableBehaviour.h"

#include "engine/core/SceneNode.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/construction/BuildingBase.h"

namespace isles {

BuildingBase* StorableBehaviour::parentBuilding() {
  // Inactive ancestors count: a key must not depend on what is shown.
  if (!mParentBuilding) mParentBuilding = GetNode().GetComponentInParent<BuildingBase>(true);
  return mParentBuilding.Get();
}

void StorableBehaviour::SetParentBuilding(BuildingBase* value) { mParentBuilding = value; }

const std::string& StorableBehaviour::storageKey() {
  if (mStorageKey.empty()) {
    const std::string& name = GetNode().GetName();
    BuildingBase* building = parentBuilding();
    mStorageKey = building == nullptr ? name : building->storageKey() + "_" + name;
  }
  return mStorageKey;
}

void StorableBehaviour::SetStorageKey(std::string value) { mStorageKey = std::move(value); }

void StorableBehaviour::Start() {
  if (isPermanent) Load();
}

void StorableBehaviour::Register(engine::TypeRegistry& types) {
  // The key and building caches are not registered: a copy of a storable finds its own key.
  types.ComponentClass<StorableBehaviour>("StorableBehaviour").Field("isPermanent", &StorableBehaviour::isPermanent);
}

}  // namespace isles
