/*
 * Answers what a supply job offers and forwards the start and stop of a transfer to the allocater.
 * Both fields may be null, and each method copes with that.
 */
#include "framework/actors/ActorSupplyJobBase.h"

#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/actors/JobQueries.h"
#include "framework/core/ComponentDirectory.h"
#include "framework/core/ProductAllocaterBase.h"
#include "framework/core/ProductContainerBase.h"

namespace isles {

bool ActorSupplyJobBase::CheckProductDefinition(ProductDefinitionBase* _product) {
  return JobDealsIn(allocater, container, _product);
}

// A container with a count of 0 makes the job unavailable; a missing container does not.
bool ActorSupplyJobBase::Available() { return !container || container->productCount() > 0; }

void ActorSupplyJobBase::Activate(engine::SceneNode& _interactor) {
  if (allocater) allocater->Activate(_interactor);
}

void ActorSupplyJobBase::Deactivate(engine::SceneNode& _interactor) {
  if (allocater) allocater->Deactivate(_interactor);
}

// An override has to call this, or the job never enters the directory.
void ActorSupplyJobBase::Awake() { GetWorld()->GetSystem<ComponentDirectory<ActorSupplyJobBase>>().Add(*this); }

void ActorSupplyJobBase::Register(engine::TypeRegistry& types) {
  types.ComponentClass<ActorSupplyJobBase>("ActorSupplyJobBase")
      .Field("container", &ActorSupplyJobBase::container)
      .Field("allocater", &ActorSupplyJobBase::allocater);
}

}  // namespace isles
