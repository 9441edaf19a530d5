/*
 * Plays the shared appear animation with a configurable duration, where the base class switches
 * everything on at once.
 */
#include "framework/construction/Building.h"

#include "engine/reflect/TypeRegistry.h"

namespace isles {

void Building::Animate() { AnimateAppear(appearDuration); }

void Building::Register(engine::TypeRegistry& types) {
  types.ComponentClass<Building>("Building").Base<BuildingBase>().Field("appearDuration", &Building::appearDuration);
}

}  // namespace isles
