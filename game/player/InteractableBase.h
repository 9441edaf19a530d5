#pragma once
// InteractableBase: what every resource node (a tree or a rock) has — its visible pieces, the hit effect, the
// product it yields and how often, where a worker stands to work it, and whether it is free to work. The base
// does nothing on its own; MainResource gives the behaviour. Pieces are the node's own descendants, owned by
// the scene; the node only refers to them.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TemplateRef.h"
#include "engine/routine/Routine.h"

namespace engine {
class SceneNode;
class TypeRegistry;
}  // namespace engine

namespace isles {

class ProductDefinition;

class InteractableBase : public engine::Component {
 public:
  // Knocked off one per hit in list order, regrown in reverse order.
  std::vector<engine::Ref<engine::SceneNode>> pieces;
  engine::TemplateRef<> decalPrefab;  // hit effect, made at every hit
  engine::Ref<engine::SceneNode> decalSpawnPoint;
  engine::Ref<ProductDefinition> definition;  // "Log" for trees, "Stone" for rocks
  // A product is thrown on every hit whose ordinal is a multiple of this; 0 throws none.
  int resourceSpawnPeriod = 1;
  engine::Ref<engine::SceneNode> workerPoint;
  bool isAvailable = true;
  bool isBusy = false;  // claimed by a worker; cleared when the node regrows

  virtual void Interact(engine::SceneNode* interactor) {}
  virtual void RespawnInit(bool instant) {}
  virtual engine::Routine Respawn(bool instant);
  virtual void Shake(engine::SceneNode* obj) {}
  virtual void GenerateResource() {}

  bool Available() const { return isAvailable; }

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
