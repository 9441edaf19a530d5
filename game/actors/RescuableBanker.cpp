/*
 * Connects the shared rescue sequence to a banker: the BankerAI taken from the node at start is
 * marked active and then told to begin its tour; without one, both steps do nothing.
 */
#include "game/actors/RescuableBanker.h"

#include "engine/core/SceneNode.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/actors/BankerAI.h"

namespace isles {

void RescuableBanker::TakeCharacter() { banker = GetNode().GetComponent<BankerAI>(); }

void RescuableBanker::ActivateCharacter() {
  if (banker) banker->isActive = true;
}

void RescuableBanker::ActivateBanker() {
  if (banker) banker->BankerActivate();
}

void RescuableBanker::Register(engine::TypeRegistry& types) {
  auto builder = types.ComponentClass<RescuableBanker>("RescuableBanker");
  builder.Field("banker", &RescuableBanker::banker)
      .Field("type", &RescuableBanker::type)
      .Method("ActivateBanker", &RescuableBanker::ActivateBanker);
  RegisterSignalFields(builder);
}

}  // namespace isles
