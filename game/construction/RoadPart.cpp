/*
 * Registers the material enum, then the road building whose field uses it. Scene data stores the
 * materials by these names, so changing one breaks existing scenes.
 */
#include "game/construction/RoadPart.h"

#include "engine/reflect/TypeRegistry.h"

namespace isles {

void RoadPart::Register(engine::TypeRegistry& types) {
  types.EnumType<RoadPartType>("RoadPartType")
      .Value("Log", RoadPartType::Log)
      .Value("Plank", RoadPartType::Plank)
      .Value("Stone", RoadPartType::Stone)
      .Value("Brick", RoadPartType::Brick);
  types.ComponentClass<RoadPart>("RoadPart").Base<BuildingBase>().Field("type", &RoadPart::type);
}

}  // namespace isles
