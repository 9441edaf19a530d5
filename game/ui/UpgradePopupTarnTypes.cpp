/*
 * Requests the UI and upgrade registrations first, since the popup classes have fields of those
 * types, and then lets the zone, the row and the popup each register their own fields.
 */
#include "game/ui/UpgradePopupTarnTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Ui.h"
#include "framework/upgrades/UpgradeTypes.h"
#include "game/ui/UpgradePopupInteractorTarn.h"
#include "game/ui/UpgradesPopupItemTarn.h"
#include "game/ui/UpgradesPopupTarn.h"

namespace isles {

void RegisterUpgradePopupTarnTypes(engine::TypeRegistry& types) {
  types.Use(&engine::RegisterUiTypes);
  types.Use(&RegisterUpgradeTypes);  // the Upgrader the zones open
  UpgradePopupInteractorTarn::Register(types);
  UpgradesPopupItemTarn::Register(types);
  UpgradesPopupTarn::Register(types);
}

}  // namespace isles
