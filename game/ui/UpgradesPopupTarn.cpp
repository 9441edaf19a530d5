/*
 * Registers the popup under its class name for content to refer to; insideRect, contents and
 * hideClass are inherited from UpgradesPopupBase but registered here under the derived class.
 */
#include "game/ui/UpgradesPopupTarn.h"

#include "engine/reflect/TypeRegistry.h"

namespace isles {

void UpgradesPopupTarn::Register(engine::TypeRegistry& types) {
  types.ComponentClass<UpgradesPopupTarn>("UpgradesPopupTarn")
      .Field("insideRect", &UpgradesPopupTarn::insideRect)
      .Field("contents", &UpgradesPopupTarn::contents)
      .Field("UpgradesPopupItemTarnPrefab", &UpgradesPopupTarn::UpgradesPopupItemTarnPrefab)
      .Method("hideClass", &UpgradesPopupTarn::hideClass);
}

}  // namespace isles
