/*
 * Start books one delayed call that destroys the node, and Restart swaps it for a new one of full
 * length.
 */
#include "game/world/AutoDestroy.h"

#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"

namespace isles {

void AutoDestroy::Start() {
  mCounting = true;
  Schedule();
}

void AutoDestroy::Restart() {
  if (!mCounting) return;
  // Without this the earlier call would still remove the node at its old time.
  CancelInvoke();
  Schedule();
}

void AutoDestroy::Schedule() {
  Invoke([this] { GetWorld()->Destroy(GetNode()); }, timeToDestroy);
}

void AutoDestroy::Register(engine::TypeRegistry& types) {
  types.ComponentClass<AutoDestroy>("AutoDestroy").Field("timeToDestroy", &AutoDestroy::timeToDestroy);
}

}  // namespace isles
