#pragma once
// Shop walls and floors. A shop area is a layout rectangle (its local z axis points down out of the floor)
// with a floor and one WallGroup per side; a group's layout splits its side into two walls and an opening.
// The sizing (Init of the floors, groups and walls) is an authoring step whose results the scene data keeps;
// in the game, WallsCreator lets the first frame's layout place everything, then removes the layout
// scaffolding (walls, groups, floors, layout elements and groups, itself) so only the placed meshes stay.
//
// Units: metres. Negative heights and thicknesses on groups and walls mean "inherit from above".
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {
class TypeRegistry;
}

namespace isles {

class WallsCreator : public engine::Component {
 public:
  float height = 1.0f;     // wall height of the whole area
  float thickness = 0.1f;  // wall thickness of the whole area

  // Authoring: sizes the floors and groups (and through them the walls) that belong to this area.
  void Init();

  void Start() override;

  static void Register(engine::TypeRegistry& types);

 private:
  engine::Routine RemoveScaffolding();
};

}  // namespace isles
