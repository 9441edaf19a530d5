#pragma once
// RoadConstructorInteractor: the product-and-money pay-in point of a road section. It pays in exactly as a
// ConstructorProductInteractor does, with one option: with `placeWhenMoving` it keeps taking products and
// money (and keeps speeding the money up) while the player walks through it, instead of only while the
// player stands still.
#include "engine/routine/Routine.h"
#include "framework/construction/ConstructorProductInteractor.h"

namespace engine {
class SceneNode;
class TypeRegistry;
}  // namespace engine

namespace isles {

class RoadConstructorInteractor : public ConstructorProductInteractor {
 public:
  bool placeWhenMoving = false;

  engine::Routine Tick(engine::Ref<engine::SceneNode> _interactor) override;

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
