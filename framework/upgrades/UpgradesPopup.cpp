/*
 * Registers the references a popup template supplies and makes hideClass callable by name;
 * upgrader and items are left out because ShowClass fills them.
 */
#include "framework/upgrades/UpgradesPopup.h"

#include "engine/reflect/TypeRegistry.h"

namespace isles {

void UpgradesPopup::Register(engine::TypeRegistry& types) {
  types.ComponentClass<UpgradesPopup>("UpgradesPopup")
      .Field("insideRect", &UpgradesPopup::insideRect)
      .Field("contents", &UpgradesPopup::contents)
      .Field("upgradesPopupItemPrefab", &UpgradesPopup::upgradesPopupItemPrefab)
      .Method("hideClass", &UpgradesPopup::hideClass);
}

}  // namespace isles
