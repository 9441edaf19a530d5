/*
 * Registers the test components and their fields by name for reflection, after the config types,
 * with only Crate marked as configurable.
 */
#include "tests/config/ConfigurableTestTypes.h"

#include "config/ConfigTypes.h"
#include "engine/reflect/TypeRegistry.h"

namespace configtest {

void RegisterConfigurableTestTypes(engine::TypeRegistry& types) {
  types.Use(&isles::RegisterConfigTypes);
  types.ComponentClass<Crate>("Crate")
      .Configurable()
      .Field("speed", &Crate::speed)
      .Field("level", &Crate::level)
      .Field("open", &Crate::open)
      .Field("label", &Crate::label)
      .Field("sizes", &Crate::sizes)
      .Field("target", &Crate::target)
      .Field("tint", &Crate::tint)
      .Field("hidden", &Crate::hidden, engine::Access::NonPublic);
  types.ComponentClass<Barrel>("Barrel").Field("speed", &Barrel::speed);
  // Left without Configurable() so that tests can tell an inherited mark from its own.
  types.ComponentClass<BigCrate>("BigCrate").Base<Crate>();
}

}  // namespace configtest
