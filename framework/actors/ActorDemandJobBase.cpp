/*
 * Lets a demand job answer through its two collaborators: the container says whether it is
 * available, the transfer point runs the transfer, and both go into the product test.
 */
#include "framework/actors/ActorDemandJobBase.h"

#include "engine/core/SceneNode.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/actors/JobQueries.h"
#include "framework/core/ProductAllocaterBase.h"
#include "framework/core/ProductContainerBase.h"

namespace isles {

bool ActorDemandJobBase::CheckProductDefinition(ProductDefinitionBase* _product) {
  return JobDealsIn(allocater, container, _product);
}

// False without a container, so the pairing loop passes over such a job.
bool ActorDemandJobBase::Available() { return container && container->Available(); }

// Without a transfer point nothing starts, and Deactivate likewise does nothing.
void ActorDemandJobBase::Activate(engine::SceneNode& _interactor) {
  if (allocater) allocater->Activate(_interactor);
}

void ActorDemandJobBase::Deactivate(engine::SceneNode& _interactor) {
  if (allocater) allocater->Deactivate(_interactor);
}

void ActorDemandJobBase::Register(engine::TypeRegistry& types) {
  types.ComponentClass<ActorDemandJobBase>("ActorDemandJobBase")
      .Field("container", &ActorDemandJobBase::container)
      .Field("allocater", &ActorDemandJobBase::allocater);
}

}  // namespace isles
