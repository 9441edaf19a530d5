#pragma once
// ActorManagerBase: the crew of employee actors of one shop, carrying products from the shop's supply jobs to
// the demand jobs that ask for service. A demand asks with Request and withdraws with Remove (which also
// releases the employees serving it, mid-walk or mid-transfer); once per second the pairing loop takes the
// first free employee, gives it the first available pooled demand (or none) and always drops the head of the
// pool. The Base layer's life cycle only waits a frame and its waiting line only stops the employee;
// ActorManager adds the real ones.
//
// Ownership: the scene owns the employees and the jobs; the lists hold Refs and skip entries that are gone.
// Employee routines run on the employee (so stopping its routines cancels them together); they check after
// every wait that the manager still exists. Durations in seconds of scaled time.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class SceneNode;
class TypeRegistry;
}  // namespace engine

namespace isles {

class ActorBase;
class ActorDemandJobBase;
class ActorSupplyJobBase;
class ProductDefinitionBase;
class ShopBase;

class ActorManagerBase : public engine::Component {
 public:
  static constexpr float kPairingInterval = 1.0f;

  engine::Ref<engine::SceneNode> actorWaitQueue;  // editor; head of the waiting line, parent of new employees
  std::vector<engine::Ref<ProductDefinitionBase>> productDefinitions;  // editor
  std::vector<engine::Ref<ActorSupplyJobBase>> supplyJobsPool;
  std::vector<engine::Ref<ActorDemandJobBase>> demandJobsPool;  // in request order, no duplicates
  std::vector<engine::Ref<ActorBase>> actors;  // editor, then run time; the index is the place in line
  engine::Ref<ShopBase> ownerShop;

  // Virtual operations in slot order.
  // Finds the shop, rebuilds the supply pool and starts the pairing loop.
  void Start() override;
  // Every supply job below the shop (inactive included, scene order) that deals in one of the crew's
  // products.
  virtual void Prepare();
  // Appends the demand job on `_requester`'s node to the pool unless it is there; nothing when the node has
  // none.
  virtual void Request(engine::SceneNode* _requester);
  virtual engine::Routine RequestCR();
  // Called before each pairing; a hook for crews that order their jobs.
  virtual void SortJobs(ActorBase& _actor) {}
  // Withdraws the demand job on `_requester`'s node from the pool and sends every employee serving it to the
  // waiting line; nothing when the node has none.
  virtual void Remove(engine::SceneNode* _requester);
  // Runs on the employee.
  virtual engine::Routine ActorLifeCycleCR(engine::Ref<ActorBase> _actor);
  // Some crew member has no demand job.
  virtual bool HasFree();
  // The first crew member without a demand job, its routines stopped; null when all are busy.
  virtual ActorBase* GetFree();
  virtual void GotoWaitQueue(ActorBase& _actor);

  static void Register(engine::TypeRegistry& types);

 protected:
  // The demand job on the node, or null.
  static ActorDemandJobBase* DemandJobOn(engine::SceneNode* node);
};

}  // namespace isles
