#pragma once
// ConstructorBase: a build site — a node inside a building's subtree that is shown when its dependencies pass
// and built when its pay-in point has everything. So far only what the buildings call: the owner handed in
// by Init, the refresh and the `available` flag; dependencies, activators and Build join this class.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace isles {

class BuildingBase;

class ConstructorBase : public engine::Component {
 public:
  // The building whose subtree holds the site; set by Init.
  engine::Ref<BuildingBase> ownerBuilding;
  // Whether the site's pay-in points accept the player.
  bool available = false;

  // Called by the owning building for every site of its subtree, inactive ones included. For now it only
  // keeps the owner.
  virtual void Init(BuildingBase* _owner);
  // Called by BuildingBase::RefreshConstructors. Does nothing until the dependencies are here.
  virtual void Refresh();
};

}  // namespace isles
