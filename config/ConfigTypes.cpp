/*
 * Forwards to FieldsConfig::Register, which registers its entry type too.
 */
#include "config/ConfigTypes.h"

#include "config/FieldsConfig.h"

namespace isles {

void RegisterConfigTypes(engine::TypeRegistry& types) { FieldsConfig::Register(types); }

}  // namespace isles
