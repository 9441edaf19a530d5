#pragma once
// StorableBehaviour: the base of every component that keeps state in the prefs store. It owns the key rule:
// the key is the node's name, prefixed by the key of the building the node belongs to ("Island2_Farm_Stock");
// it is fixed the first time it is read, so renaming the node later does not move the data. Components that
// keep several values append "_" and a suffix. With isPermanent set the component loads when it starts.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeRegistry;
}

namespace isles {

class BuildingBase;

class StorableBehaviour : public engine::Component {
 public:
  bool isPermanent = false;

  // Virtual operations in slot order.
  // The nearest BuildingBase on this node or an ancestor, looked up until one is found, then kept.
  virtual BuildingBase* parentBuilding();
  virtual void SetParentBuilding(BuildingBase* value);
  virtual const std::string& storageKey();
  virtual void SetStorageKey(std::string value);
  void Start() override;
  virtual void Load() {}
  virtual void Save() {}

  static void Register(engine::TypeRegistry& types);

 protected:
  engine::Ref<BuildingBase> mParentBuilding;
  std::string mStorageKey;
};

}  // namespace isles
