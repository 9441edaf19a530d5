#include "framework/actors/ActorManagerBase.h"

#include <algorithm>

#include "engine/core/SceneNode.h"
#include "framework/actors/ActorDemandJobBase.h"

namespace isles {

void ActorManagerBase::Remove(engine::SceneNode* _requester) {
  if (_requester == nullptr) return;
  ActorDemandJobBase* job = _requester->GetComponent<ActorDemandJobBase>();
  if (job == nullptr) return;
  std::erase_if(demandJobsPool, [job](const engine::Ref<ActorDemandJobBase>& entry) { return entry == job; });
}

}  // namespace isles
