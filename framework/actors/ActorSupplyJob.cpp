/*
 * Fills in the container and allocater that the base class's queries and transfers work from.
 */
#include "framework/actors/ActorSupplyJob.h"

#include "engine/core/SceneNode.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/core/ProductAllocaterBase.h"
#include "framework/core/ProductContainerBase.h"

namespace isles {

void ActorSupplyJob::Awake() {
  // The base call lists the job in the world's directory; dropping it would hide the job from that
  // lookup.
  ActorSupplyJobBase::Awake();
  container = GetNode().GetComponent<ProductContainerBase>();
  allocater = GetNode().GetComponent<ProductAllocaterBase>();
}

void ActorSupplyJob::Register(engine::TypeRegistry& types) {
  types.ComponentClass<ActorSupplyJob>("ActorSupplyJob")
      .Base<ActorSupplyJobBase>()
      .Field("walkTransform", &ActorSupplyJob::walkTransform);
}

}  // namespace isles
