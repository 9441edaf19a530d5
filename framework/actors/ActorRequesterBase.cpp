/*
 * Runs one endless spawn routine that polls the life cycles instead of being told when one wants a
 * customer. Each round checks the limit, collects the cycles that ask, creates an actor and passes
 * it to the chosen cycle's Begin.
 */
#include "framework/actors/ActorRequesterBase.h"

#include "config/ConfigurableExtensions.h"
#include "engine/core/SceneNode.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/actors/ActorBase.h"
#include "framework/actors/ActorLifeCycleBase.h"
#include "framework/core/ListExtensions.h"

namespace isles {

void ActorRequesterBase::Start() { StartRoutine(SpawnCR()); }

engine::Routine ActorRequesterBase::SpawnCR() {
  co_await engine::Wait::NextFrame();
  for (;;) {
    // Without a spawnTransform the count stays 0, so a positive limit never stops the spawning.
    // With a limit of 3, two children allow another customer and three do not.
    const int live = spawnTransform ? static_cast<int>(spawnTransform->GetChildCount()) : 0;
    const bool limited = actorLimit != -1 && live >= actorLimit;
    if (!actorLifeCycles.empty() && !limited) {
      // Rebuilt each round because it holds raw pointers, which are used before the next wait.
      requesting_.clear();
      for (const auto& cycle : actorLifeCycles)
        if (cycle && cycle->IsRequesting()) requesting_.push_back(cycle.Get());
      if (!requesting_.empty()) {
        ActorLifeCycleBase* chosen = ListExtensions::GetRandom(requesting_);
        ActorBase* customer = ConfigurableExtensions::MoxaInstantiate(*this, actorPrefab, spawnTransform.Get());
        if (customer != nullptr) chosen->Begin(*customer);
      }
    }
    // Reached on every path through the loop; a round that skipped it would spin without yielding.
    co_await engine::Wait::Seconds(waitTime);
  }
}

void ActorRequesterBase::Register(engine::TypeRegistry& types) {
  types.ComponentClass<ActorRequesterBase>("ActorRequesterBase")
      .Field("actorPrefab", &ActorRequesterBase::actorPrefab)
      .Field("spawnTransform", &ActorRequesterBase::spawnTransform)
      .Field("actorLifeCycles", &ActorRequesterBase::actorLifeCycles)
      .Field("waitTime", &ActorRequesterBase::waitTime)
      .Field("actorLimit", &ActorRequesterBase::actorLimit);
}

void ActorRequester::Register(engine::TypeRegistry& types) {
  types.ComponentClass<ActorRequester>("ActorRequester").Base<ActorRequesterBase>();
}

}  // namespace isles
