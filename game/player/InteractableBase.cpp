/*
 * Supplies the base version of the respawn routine and registers the fields shared by the resource
 * nodes.
 */
#include "game/player/InteractableBase.h"

#include "engine/reflect/TypeRegistry.h"
#include "framework/core/ProductDefinitionBase.h"

namespace isles {

// The co_await is what makes this body a coroutine, so it can return a Routine without a return
// statement. It changes no state and ends after the wait.
engine::Routine InteractableBase::Respawn(bool instant) { co_await engine::Wait::NextFrame(); }

void InteractableBase::Register(engine::TypeRegistry& types) {
  types.ComponentClass<InteractableBase>("InteractableBase")
      .Field("pieces", &InteractableBase::pieces)
      .Field("decalPrefab", &InteractableBase::decalPrefab)
      .Field("decalSpawnPoint", &InteractableBase::decalSpawnPoint)
      .Field("definition", &InteractableBase::definition)
      .Field("resourceSpawnPeriod", &InteractableBase::resourceSpawnPeriod)
      .Field("workerPoint", &InteractableBase::workerPoint)
      .Field("isAvailable", &InteractableBase::isAvailable)
      .Field("isBusy", &InteractableBase::isBusy);
}

}  // namespace isles
