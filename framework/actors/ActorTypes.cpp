/*
 * Registers the actor model's component types in one call: actors, demand and supply jobs, the
 * giver and taker markers, customer spawners, life cycles and managers. The engine and framework
 * core registrations are requested first, because the fields and components used here refer to
 * their types.
 */
#include "framework/actors/ActorTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/setup/EngineTypes.h"
#include "framework/actors/Actor.h"
#include "framework/actors/ActorBase.h"
#include "framework/actors/ActorDemandJob.h"
#include "framework/actors/ActorDemandJobBase.h"
#include "framework/actors/ActorLifeCycleBase.h"
#include "framework/actors/ActorManager.h"
#include "framework/actors/ActorManagerBase.h"
#include "framework/actors/ActorRequesterBase.h"
#include "framework/actors/ActorSupplyJob.h"
#include "framework/actors/ActorSupplyJobBase.h"
#include "framework/actors/DemanderActorBase.h"
#include "framework/actors/SupplierActorBase.h"
#include "framework/core/FrameworkCoreTypes.h"

namespace isles {

void RegisterActorTypes(engine::TypeRegistry& types) {
  types.Use(&engine::RegisterEngineTypes);  // navigation agents, animation controllers
  types.Use(&RegisterFrameworkCoreTypes);   // containers, transfer points, product definitions

  // In every pair the Base type goes ahead of its plain-named counterpart; ActorSupplyJob, for
  // one, names ActorSupplyJobBase as its base when it registers. Keep that order when adding a
  // pair.
  ActorBase::Register(types);
  Actor::Register(types);
  ActorDemandJobBase::Register(types);
  ActorDemandJob::Register(types);
  ActorSupplyJobBase::Register(types);
  ActorSupplyJob::Register(types);
  DemanderActorBase::Register(types);
  DemanderActor::Register(types);
  SupplierActorBase::Register(types);
  SupplierActor::Register(types);
  ActorRequesterBase::Register(types);
  ActorRequester::Register(types);
  ActorLifeCycleBase::Register(types);
  ActorLifeCycle::Register(types);
  ActorManagerBase::Register(types);
  ActorManager::Register(types);
}

}  // namespace isles
