#pragma once
// ActorManagerBase: the crew of employee actors of one shop, carrying products from the shop's supply jobs to
// the demand jobs that ask for service. So far only what transfer points use: the products the crew handles,
// the pool of supply jobs they join, Request and Remove, with which a demand asks for service and withdraws,
// and HasFree. The pairing loop, the crew (and with it a real HasFree) and the employees' release on Remove
// join this class with the actor manager.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneNode;
}

namespace isles {

class ActorDemandJobBase;
class ActorSupplyJobBase;
class ProductDefinitionBase;

class ActorManagerBase : public engine::Component {
 public:
  std::vector<engine::Ref<ProductDefinitionBase>> productDefinitions;  // editor
  std::vector<engine::Ref<ActorSupplyJobBase>> supplyJobsPool;
  std::vector<engine::Ref<ActorDemandJobBase>> demandJobsPool;  // in request order, no duplicates

  // Appends the demand job on `_requester`'s node to the pool unless it is there; nothing when the node has
  // none.
  virtual void Request(engine::SceneNode* _requester);
  // Withdraws the demand job on `_requester`'s node from the pool; nothing when the node has none.
  virtual void Remove(engine::SceneNode* _requester);
  // Some crew member has no demand job. There is no crew yet, so none is free.
  virtual bool HasFree() { return false; }
};

}  // namespace isles
