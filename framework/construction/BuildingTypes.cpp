/*
 * Fills the reflection registry with the construction component classes in one call, the engine's
 * own types going in first and then each class through its static Register.
 */
#include "framework/construction/BuildingTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/setup/EngineTypes.h"
#include "framework/construction/ActivatorBase.h"
#include "framework/construction/Building.h"
#include "framework/construction/ColliderActivator.h"
#include "framework/construction/Floors.h"
#include "framework/construction/GameObjectActivationController.h"
#include "framework/construction/GameObjectActivator.h"
#include "framework/construction/Shop.h"

namespace isles {

void RegisterBuildingTypes(engine::TypeRegistry& types) {
  types.Use(&engine::RegisterEngineTypes);  // colliders

  BuildingBase::Register(types);
  Building::Register(types);
  ShopBase::Register(types);
  Shop::Register(types);
  Floors::Register(types);
  // ActivatorBase goes in ahead of ColliderActivator, which names it as its Base.
  ActivatorBase::Register(types);
  ColliderActivator::Register(types);
  GameObjectActivator::Register(types);
  GameObjectActivationController::Register(types);
}

}  // namespace isles
