/*
 * Registers the two navigation marks with the type registry, binding each field's name to its
 * member. The strings are the lookup names, independent of the C++ identifiers.
 */
#include "engine/reflect/TypeRegistry.h"
#include "engine/setup/NavObstacle.h"
#include "engine/setup/NavSurface.h"

namespace engine {

void NavSurface::Register(TypeRegistry& types) {
  types.ComponentClass<NavSurface>("NavSurface")
      .Field("includeChildren", &NavSurface::includeChildren)
      .Field("discRadius", &NavSurface::discRadius);
}

void NavObstacle::Register(TypeRegistry& types) {
  types.ComponentClass<NavObstacle>("NavObstacle").Field("includeChildren", &NavObstacle::includeChildren);
}

}  // namespace engine
