/*
 * Exposes two counters and an increment by name; the increment does not compare builtRoadCount
 * with totalRoadCount.
 */
#include "game/construction/Road.h"

#include "engine/reflect/TypeRegistry.h"

namespace isles {

void Road::Register(engine::TypeRegistry& types) {
  types.ComponentClass<Road>("Road")
      .Field("builtRoadCount", &Road::builtRoadCount)
      .Field("totalRoadCount", &Road::totalRoadCount)
      .Method("IncrementRoadCount", &Road::IncrementRoadCount);
}

}  // namespace isles
