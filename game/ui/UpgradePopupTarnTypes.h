#pragma once
// Registers the game's upgrade popup: the zone, the popup and its row.

namespace engine {
class TypeRegistry;
}

namespace isles {

void RegisterUpgradePopupTarnTypes(engine::TypeRegistry& types);

}  // namespace isles
