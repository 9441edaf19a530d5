#pragma once
// RoadPart: the building of one road section — a plain building that knows its material. The material
// decides the money reward its site pays when the section is laid live (RoadConstructor).
#include "framework/construction/BuildingBase.h"
#include "game/construction/RoadPartType.h"

namespace engine {
class TypeRegistry;
}

namespace isles {

class RoadPart : public BuildingBase {
 public:
  RoadPartType type = RoadPartType::Log;

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
