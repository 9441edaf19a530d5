/*
 * Loads the skins inventory on first use and shares it through a static handle. The player's
 * choice and ownership flags live in the preferences, keyed by skin id, so the asset itself holds
 * only the default and the list.
 */
#include "game/ui/Inventory.h"

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/data/Resources.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/TypeRegistry.h"

namespace isles {

engine::Ref<Inventory> Inventory::mInstance;

namespace {
const bool kResetRegistered = [] {
  engine::StaticReset::Register([] { Inventory::mInstance.Reset(); });
  return true;
}();
}  // namespace

Inventory* Inventory::instance() {
  if (!mInstance) {
    // A failed load leaves the handle empty, so the next call tries again and warns again.
    mInstance = engine::Resources::Load<Inventory>(kResourcePath);
    if (!mInstance) engine::Log::Warning("ui", "no skins inventory at " + std::string(kResourcePath));
  }
  return mInstance.Get();
}

std::string Inventory::StoredSelection() const { return engine::Prefs::GetString(kSelectedSkinKey, defaultSkin); }

const ShopItemDefinition* Inventory::selectedSkin() {
  // The fallback is written to the preferences rather than just returned, so the selection is read
  // again below.
  if (StoredSelection().empty()) engine::Prefs::SetString(kSelectedSkinKey, kFallbackSkin);
  const std::string selected = StoredSelection();
  for (const ShopItemDefinition& skin : skinItems) {
    // The pointer refers into skinItems and holds only while that list is unchanged.
    if (skin.uniqueId == selected) return &skin;
  }
  engine::Log::Warning("ui", "the skins inventory has no skin '" + selected + "'");
  return nullptr;
}

void Inventory::SetSelectedSkin(const ShopItemDefinition& skin) {
  engine::Prefs::SetString(kSelectedSkinKey, skin.uniqueId);
}

bool Inventory::isOwned(const std::string& uniqueId) {
  // A missing key reads as 0, so a skin is unowned until exactly 1 is stored.
  return engine::Prefs::GetInt(ShopItemDefinition::kOwnedKeyPrefix + uniqueId, 0) == 1;
}

bool Inventory::isCanOwned(const std::string& uniqueId) {
  return engine::Prefs::GetInt(kCanOwnKeyPrefix + uniqueId, 0) == 1;
}

void Inventory::Register(engine::TypeRegistry& types) {
  types.AssetClass<Inventory>("Inventory")
      .Field("defaultSkin", &Inventory::defaultSkin)
      .Field("skinItems", &Inventory::skinItems);
}

}  // namespace isles
