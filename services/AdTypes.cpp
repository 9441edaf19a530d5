/*
 * Registers the rewarded-video button, with the engine's UI types requested ahead of it.
 */
#include "services/AdTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Ui.h"
#include "services/RewardVideoButton.h"

namespace isles {

void RegisterAdTypes(engine::TypeRegistry& types) {
  types.Use(&engine::RegisterUiTypes);
  RewardVideoButton::Register(types);
}

}  // namespace isles
