/*
 * Matches an input pile's need for goods with the crews of its shop. One coroutine finds the job,
 * its pile and the suitable crews at start, then polls the pile, requesting a crew while there is
 * room and withdrawing the job otherwise. The references it keeps are tested on each pass, since
 * their objects may be destroyed between polls.
 */
#include "game/production/SupplyDemander.h"

#include <algorithm>

#include "engine/core/SceneNode.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/actors/ActorDemandJobBase.h"
#include "framework/actors/ActorManagerBase.h"
#include "framework/construction/ShopBase.h"
#include "framework/core/ProductAllocaterBase.h"
#include "framework/core/ProductContainerBase.h"

namespace isles {
namespace {

// One shared kind is enough. Unset entries of the point are skipped; otherwise an unset entry in
// both lists would count as a match.
bool DealsInOneOf(const ActorManagerBase& manager, const ProductAllocaterBase& point) {
  return std::any_of(point.definitions.begin(), point.definitions.end(), [&manager](const auto& kind) {
    return kind && std::find(manager.productDefinitions.begin(), manager.productDefinitions.end(), kind) !=
                       manager.productDefinitions.end();
  });
}

}  // namespace

void SupplyDemander::Start() { StartRoutine(KeepDemand()); }

// A job counts as served for as long as it is in the crew's pool, whatever its workers are doing.
bool SupplyDemander::IsServed(const ActorManagerBase& manager) const {
  return std::find(manager.demandJobsPool.begin(), manager.demandJobsPool.end(), demandJob_) !=
         manager.demandJobsPool.end();
}

engine::Routine SupplyDemander::KeepDemand() {
  auto* shop = GetNode().GetComponentInParent<ShopBase>(true);
  auto* job = GetNode().GetComponentInChildren<ActorDemandJobBase>(true);
  // Ends the routine for good; the search is not repeated if a shop or job appears later.
  if (shop == nullptr || job == nullptr) co_return;
  auto* point = job->GetNode().GetComponent<ProductAllocaterBase>();
  auto* container = job->GetNode().GetComponent<ProductContainerBase>();
  if (point == nullptr || container == nullptr) co_return;
  demandJob_ = job;
  container_ = container;

  // Crews are gathered once, so one added later is not considered. Their order here is the order
  // in which they are asked. The raw pointers are used up before the first wait, and the loop
  // works with the Refs.
  std::vector<ActorManagerBase*> found;
  shop->GetNode().GetComponentsInChildren(found, true);
  managers_.clear();
  for (ActorManagerBase* manager : found) {
    if (DealsInOneOf(*manager, *point)) managers_.emplace_back(manager);
  }

  co_await engine::Wait::Seconds(waitTime);
  // Losing the job or the container ends the loop permanently.
  while (demandJob_ && container_) {
    // The managers look the job up on the node they are given: the job's own node, which is this node
    // whenever the job sits here.
    engine::SceneNode* requester = &demandJob_->GetNode();
    if (container_->Available()) {
      // Checked across all suitable crews before any request, so that a job held by one is not
      // given to a second.
      const bool served = std::any_of(managers_.begin(), managers_.end(),
                                      [this](const auto& manager) { return manager && IsServed(*manager); });
      if (!served) {
        for (const auto& manager : managers_) {
          if (manager && manager->HasFree()) {
            manager->Request(requester);
            // One crew per pass is enough. If none is free, nothing is queued and the next poll
            // tries again.
            break;
          }
        }
      }
    } else {
      // Unlike the request, this does not stop at the first match, so no crew keeps a job for a
      // full pile.
      for (const auto& manager : managers_) {
        if (manager && IsServed(*manager)) manager->Remove(requester);
      }
    }
    co_await engine::Wait::Seconds(waitTime);
  }
}

void SupplyDemander::Register(engine::TypeRegistry& types) {
  types.ComponentClass<SupplyDemander>("SupplyDemander").Field("waitTime", &SupplyDemander::waitTime);
}

}  // namespace isles
