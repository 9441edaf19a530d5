/*
 * Passes the walking option to the base class's RunTick, which supplies the pay-in routine. Tick
 * is a plain function that returns that routine, and it moves the node reference into the call.
 */
#include "game/construction/RoadConstructorInteractor.h"

#include <utility>

#include "engine/reflect/TypeRegistry.h"

namespace isles {

engine::Routine RoadConstructorInteractor::Tick(engine::Ref<engine::SceneNode> _interactor) {
  return RunTick(std::move(_interactor), placeWhenMoving);
}

void RoadConstructorInteractor::Register(engine::TypeRegistry& types) {
  types.ComponentClass<RoadConstructorInteractor>("RoadConstructorInteractor")
      .Base<ConstructorProductInteractor>()
      .Field("placeWhenMoving", &RoadConstructorInteractor::placeWhenMoving);
}

}  // namespace isles
