/*
 * Fills a type registry with the framework core's classes in one call. Engine groups come first,
 * since the fields registered later refer to their types; then each core class registers itself,
 * and the stack layout and product transfer groups follow. A new class that content names, or that
 * is copied through the registry, must be registered here or in one of those groups.
 */
#include "framework/core/FrameworkCoreTypes.h"

#include "engine/camera/CameraTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Render.h"
#include "framework/core/GameManager.h"
#include "framework/core/PickableObject.h"
#include "framework/core/PlayerProductContainerCleaner.h"
#include "framework/core/PlayerProductStackerCleaner.h"
#include "framework/core/ProductContainer.h"
#include "framework/core/ProductContainerBase.h"
#include "framework/core/ProductContainerRig.h"
#include "framework/core/ProductContainerSaveData.h"
#include "framework/core/ProductDefinitionBase.h"
#include "framework/core/ProductGenerator.h"
#include "framework/core/ProductItem.h"
#include "framework/core/ProductTransferTypes.h"
#include "framework/core/StackLayoutTypes.h"
#include "framework/core/StorableBehaviour.h"
#include "framework/core/WallsProductStackerCleaner.h"

namespace isles {

void RegisterFrameworkCoreTypes(engine::TypeRegistry& types) {
  // Groups are handed to Use as function pointers instead of being called here, which leaves
  // running them to the registry.
  types.Use(&engine::RegisterRenderTypes);  // Bounds, meshes of product templates
  types.Use(&engine::RegisterCameraTypes);  // GameManager.mainVcam

  StorableBehaviour::Register(types);
  GameManager::Register(types);
  // ProductDefinitionBase goes in ahead of ProductDefinition, and likewise ProductContainerBase
  // ahead of ProductContainer.
  ProductDefinitionBase::Register(types);
  ProductDefinition::Register(types);
  ProductItem::Register(types);
  ProductContainerSaveData::Register(types);
  ProductContainerBase::Register(types);
  ProductContainer::Register(types);
  ProductContainerRig::Register(types);
  ProductGenerator::Register(types);
  PickableObject::Register(types);
  PlayerProductContainerCleaner::Register(types);
  PlayerProductStackerCleaner::Register(types);
  WallsProductStackerCleaner::Register(types);

  types.Use(&RegisterStackLayoutTypes);
  types.Use(&RegisterProductTransferTypes);
}

}  // namespace isles
