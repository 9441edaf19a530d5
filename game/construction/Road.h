#pragma once
// Road: a counter of laid road sections for the map author's bookkeeping. Nothing in the game calls it or
// reads it; it is kept so that scenes naming it still load.
#include "engine/core/Component.h"

namespace engine {
class TypeRegistry;
}

namespace isles {

class Road : public engine::Component {
 public:
  int builtRoadCount = 0;
  int totalRoadCount = 0;

  void IncrementRoadCount() { ++builtRoadCount; }

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
