/*
 * Pairs free employees with the demand jobs that ask for service. Start collects the shop's supply
 * jobs and launches RequestCR, which runs for as long as the component's routines do. Request and
 * Remove change the demand pool between its rounds, while each employee's demandJob records who is
 * busy. The life cycle and the waiting line are virtual, so a derived crew decides what an
 * assigned or released employee does.
 */
#include "framework/actors/ActorManagerBase.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/nav/NavigationAgent.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/actors/ActorBase.h"
#include "framework/actors/ActorDemandJobBase.h"
#include "framework/actors/ActorSupplyJobBase.h"
#include "framework/construction/ShopBase.h"
#include "framework/core/ProductDefinitionBase.h"

namespace isles {

ActorDemandJobBase* ActorManagerBase::DemandJobOn(engine::SceneNode* node) {
  return node != nullptr ? node->GetComponent<ActorDemandJobBase>() : nullptr;
}

void ActorManagerBase::Start() {
  ownerShop = GetNode().GetComponentInParent<ShopBase>(true);
  // Prepare only appends, so both pools start empty here; demands requested before Start are
  // dropped with them.
  supplyJobsPool.clear();
  demandJobsPool.clear();
  Prepare();
  StartRoutine(RequestCR());
}

void ActorManagerBase::Prepare() {
  if (!ownerShop) {
    engine::Log::Warning("actors", "actor manager '" + GetNode().GetName() + "' lies in no shop");
    return;
  }
  std::vector<ActorSupplyJobBase*> found;
  ownerShop->GetNode().GetComponentsInChildren(found, true);
  for (ActorSupplyJobBase* job : found) {
    // A crew with no products configured matches nothing and gets an empty supply pool.
    const bool dealsInOne = std::any_of(productDefinitions.begin(), productDefinitions.end(),
                                        [job](const auto& kind) { return job->CheckProductDefinition(kind.Get()); });
    if (dealsInOne) supplyJobsPool.emplace_back(job);
  }
}

void ActorManagerBase::Request(engine::SceneNode* _requester) {
  ActorDemandJobBase* job = DemandJobOn(_requester);
  if (job == nullptr) return;
  if (std::find(demandJobsPool.begin(), demandJobsPool.end(), job) == demandJobsPool.end())
    demandJobsPool.emplace_back(job);
}

engine::Routine ActorManagerBase::RequestCR() {
  for (;;) {
    // Jobs destroyed while pooled would otherwise sit at the head and be asked whether they are available.
    std::erase_if(demandJobsPool, [](const engine::Ref<ActorDemandJobBase>& job) { return !job; });
    if (!demandJobsPool.empty()) {
      if (ActorBase* employee = GetFree()) {
        // Runs before the search because the pool's order decides which available job is taken.
        SortJobs(*employee);
        employee->demandJob = nullptr;
        // With A and B pooled and only B available, the employee gets B and A leaves the pool as
        // its head.
        for (const auto& job : demandJobsPool) {
          if (job->Available()) {
            employee->demandJob = job;
            break;
          }
        }
        // demandJob is set before this call because the life cycle takes its job from there. It is
        // started even with no job assigned.
        employee->SetCoroutine(ActorLifeCycleCR(employee), true);
        // The head goes whichever job was assigned; SortJobs may have emptied the pool.
        if (!demandJobsPool.empty()) demandJobsPool.erase(demandJobsPool.begin());
      }
    }
    co_await engine::Wait::Seconds(kPairingInterval);
  }
}

void ActorManagerBase::Remove(engine::SceneNode* _requester) {
  ActorDemandJobBase* job = DemandJobOn(_requester);
  if (job == nullptr) return;
  std::erase(demandJobsPool, engine::Ref<ActorDemandJobBase>(job));
  // By index: sending an employee to the line may make a later scene event append to the crew.
  for (std::size_t i = 0; i < actors.size(); ++i) {
    const engine::Ref<ActorBase> employee = actors[i];
    if (!employee || employee->demandJob != job) continue;
    // Cleared before the employee is sent off, so it counts as free and its routines no longer
    // find the job they began with.
    employee->demandJob = nullptr;
    GotoWaitQueue(*employee);
  }
}

engine::Routine ActorManagerBase::ActorLifeCycleCR(engine::Ref<ActorBase> _actor) {
  co_await engine::Wait::NextFrame();
}

bool ActorManagerBase::HasFree() {
  return std::any_of(actors.begin(), actors.end(),
                     [](const engine::Ref<ActorBase>& actor) { return actor && !actor->demandJob; });
}

// Has a side effect: the chosen employee's routines are stopped, for instance its walk to the
// line. Use HasFree just to ask.
ActorBase* ActorManagerBase::GetFree() {
  for (const auto& actor : actors) {
    if (!actor || actor->demandJob) continue;
    actor->StopAllRoutines();
    return actor.Get();
  }
  return nullptr;
}

void ActorManagerBase::GotoWaitQueue(ActorBase& _actor) {
  // Stopping the routines alone would leave the agent walking to its last destination, so its path
  // is reset as well.
  if (_actor.agent) _actor.agent->ResetPath();
  _actor.StopAllRoutines();
}

void ActorManagerBase::Register(engine::TypeRegistry& types) {
  types.ComponentClass<ActorManagerBase>("ActorManagerBase")
      .Field("actorWaitQueue", &ActorManagerBase::actorWaitQueue)
      .Field("productDefinitions", &ActorManagerBase::productDefinitions)
      .Field("supplyJobsPool", &ActorManagerBase::supplyJobsPool)
      .Field("demandJobsPool", &ActorManagerBase::demandJobsPool)
      .Field("actors", &ActorManagerBase::actors)
      .Field("ownerShop", &ActorManagerBase::ownerShop);
}

}  // namespace isles
