#include "framework/actors/ActorManagerBase.h"

#include <algorithm>

#include "engine/core/SceneNode.h"
#include "framework/actors/ActorDemandJobBase.h"

namespace isles {

void ActorManagerBase::Request(engine::SceneNode* _requester) {
  if (_requester == nullptr) return;
  ActorDemandJobBase* job = _requester->GetComponent<ActorDemandJobBase>();
  if (job == nullptr) return;
  const bool known =
      std::any_of(demandJobsPool.begin(), demandJobsPool.end(),
                  [job](const engine::Ref<ActorDemandJobBase>& entry) { return entry == job; });
  if (!known) demandJobsPool.emplace_back(job);
}

void ActorManagerBase::Remove(engine::SceneNode* _requester) {
  if (_requester == nullptr) return;
  ActorDemandJobBase* job = _requester->GetComponent<ActorDemandJobBase>();
  if (job == nullptr) return;
  std::erase_if(demandJobsPool, [job](const engine::Ref<ActorDemandJobBase>& entry) { return entry == job; });
}

}  // namespace isles
