/*
 * Decides which components and nodes an override or upgrade entry may touch.
 */
#include "config/MoxaConfigurableAttribute.h"

#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"

namespace isles {

const engine::ClassInfo* MoxaConfigurableAttribute::MarkedClassOf(const engine::Object& object) {
  const engine::ClassInfo* info = engine::TypeRegistry::Global().ClassOf(object);
  return info != nullptr && info->HasConfigurableMark() ? info : nullptr;
}

bool MoxaConfigurableAttribute::MatchesGameObject(std::string_view gameObjectName, const engine::SceneNode& go) {
  if (gameObjectName.empty()) return true;
  if (gameObjectName.find('/') != std::string_view::npos) {
    // A node that belongs to no world is looked up in the current one.
    engine::World* world = go.GetWorld() != nullptr ? go.GetWorld() : engine::World::Current();
    if (world != nullptr && world->FindByPath(gameObjectName) == &go) return true;
  }
  // Also reached when a path lookup fails, so a node whose own name contains a slash can still
  // match.
  return go.GetName() == gameObjectName;
}

}  // namespace isles
