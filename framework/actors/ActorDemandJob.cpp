/*
 * Looks up the container and transfer point that the inherited queries read, on the job's own node
 * only, and registers just the walk spot, since the base class registers the other two.
 */
#include "framework/actors/ActorDemandJob.h"

#include "engine/core/SceneNode.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/core/ProductAllocaterBase.h"
#include "framework/core/ProductContainerBase.h"

namespace isles {

void ActorDemandJob::Awake() {
  container = GetNode().GetComponent<ProductContainerBase>();
  allocater = GetNode().GetComponent<ProductAllocaterBase>();
}

void ActorDemandJob::Register(engine::TypeRegistry& types) {
  types.ComponentClass<ActorDemandJob>("ActorDemandJob")
      .Base<ActorDemandJobBase>()
      .Field("walkTransform", &ActorDemandJob::walkTransform);
}

}  // namespace isles
