#pragma once
// FloorData: the floor slab of a shop area, sized to the area's rectangle and sunk just below its plane.
#include "engine/core/Component.h"

namespace engine {
class TypeRegistry;
}

namespace isles {

class WallsCreator;

class FloorData : public engine::Component {
 public:
  float yOffset = 0.01f;    // how far the floor sinks below the rectangle's plane
  float thickness = 0.01f;  // slab thickness

  // Authoring: scale to (area width, area height, thickness), centred in the layout rectangle.
  void Init(WallsCreator& owner);

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
