#include "framework/construction/ConstructorBase.h"

#include "framework/construction/BuildingBase.h"

namespace isles {

void ConstructorBase::Init(BuildingBase* _owner) { ownerBuilding = _owner; }

void ConstructorBase::Refresh() {}

}  // namespace isles
