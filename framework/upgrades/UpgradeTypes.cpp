/*
 * Gathers the registration of the upgrade components and their records behind one function, so
 * that a caller needs a single Use call for all of them.
 */
#include "framework/upgrades/UpgradeTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Ui.h"
#include "framework/upgrades/UpgradePopupInteractor.h"
#include "framework/upgrades/Upgrader.h"
#include "framework/upgrades/UpgradesPopup.h"
#include "framework/upgrades/UpgradesPopupItem.h"

namespace isles {

void RegisterUpgradeTypes(engine::TypeRegistry& types) {
  types.Use(&engine::RegisterUiTypes);  // the rows' labels, images and buttons
  Upgrader::Register(types);
  UpgradePopupInteractor::Register(types);
  UpgradesPopupItem::Register(types);
  UpgradesPopup::Register(types);
}

}  // namespace isles
