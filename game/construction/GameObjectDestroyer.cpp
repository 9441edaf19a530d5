/*
 * Destroys the listed nodes on activation without looking at either flag, so a silent activation
 * removes the same nodes as an animated one.
 */
#include "game/construction/GameObjectDestroyer.h"

#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"

namespace isles {

void GameObjectDestroyer::Activate(bool, bool) {
  engine::World* world = GetWorld();
  if (world == nullptr) return;
  for (auto& object : objects) {
    // An empty entry yields null and is skipped.
    if (engine::SceneNode* node = object.Get()) world->Destroy(*node);
  }
}

void GameObjectDestroyer::Prepare(bool) {}

void GameObjectDestroyer::Register(engine::TypeRegistry& types) {
  types.ComponentClass<GameObjectDestroyer>("GameObjectDestroyer")
      .Base<ActivatorBase>()
      .Field("objects", &GameObjectDestroyer::objects);
}

}  // namespace isles
