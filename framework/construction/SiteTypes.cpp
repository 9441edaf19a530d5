/*
 * Fills a type registry with the build-site components in two stages: first the engine, core and
 * building registrations they rest on, then the components themselves. Each class describes its
 * own fields in its static Register, while this function decides which classes are included and in
 * what order.
 */
#include "framework/construction/SiteTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/setup/EngineTypes.h"
#include "framework/construction/BuildingTypes.h"
#include "framework/construction/Constructor.h"
#include "framework/construction/ConstructorCombinedDependency.h"
#include "framework/construction/ConstructorDependency.h"
#include "framework/construction/ConstructorItemUI.h"
#include "framework/construction/ConstructorPrefsDependency.h"
#include "framework/construction/ConstructorUI.h"
#include "framework/construction/DependencyBase.h"
#include "framework/construction/IconDependency.h"
#include "framework/construction/MoneyInteractor.h"
#include "framework/construction/SiteTitle.h"
#include "framework/core/FrameworkCoreTypes.h"

namespace isles {

void RegisterSiteTypes(engine::TypeRegistry& types) {
  types.Use(&engine::RegisterEngineTypes);
  types.Use(&RegisterFrameworkCoreTypes);
  types.Use(&RegisterBuildingTypes);

  // ConstructorBase goes in ahead of Constructor, and DependencyBase ahead of the dependency
  // classes; keep that order when adding a class.
  ConstructorBase::Register(types);
  Constructor::Register(types);
  DependencyBase::Register(types);
  ConstructorDependency::Register(types);
  ConstructorPrefsDependency::Register(types);
  ConstructorCombinedDependency::Register(types);
  IconDependency::Register(types);
  ConstructorUI::Register(types);
  ConstructorItemUI::Register(types);
  MoneyInteractor::Register(types);
  SiteTitle::Register(types);
}

}  // namespace isles
