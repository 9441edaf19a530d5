#pragma once
// Upgrades: items with stored levels grouped on Upgrader components, applied by calling int methods by name
// on configurable-marked classes (Upgrader.h, UpgradeItem.h, MethodItemConfig.h), and the popup that
// sells them (UpgradesPopup.h). Levels are ints in the prefs store, prices are money.
namespace engine {
class TypeRegistry;
}

namespace isles {

void RegisterUpgradeTypes(engine::TypeRegistry& types);

}  // namespace isles
