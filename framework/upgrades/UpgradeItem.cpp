/*
 * The prefs store is the only home of the level: it is read afresh on each query, and Apply()
 * pushes it to the targets. SetStorageKey() must run first, since it sets both the owner and the
 * key that the other methods use.
 */
#include "framework/upgrades/UpgradeItem.h"

#include "engine/core/SceneNode.h"
#include "engine/prefs/Prefs.h"
#include "framework/construction/ShopBase.h"
#include "framework/upgrades/Upgrader.h"

namespace isles {

void UpgradeItem::SetStorageKey(Upgrader* _ownerUpgrader) {
  ownerUpgrader = _ownerUpgrader;
  // Needs the owner set above, and must itself precede the level read below.
  storageKey = GetStorageKey();
  if (currentLevel() > 0) Apply();
}

std::string UpgradeItem::GetStorageKey() const {
  if (!onlyInShop) return id;
  const Upgrader* upgrader = ownerUpgrader.Get();
  const ShopBase* shop = upgrader != nullptr ? upgrader->ownerShop.Get() : nullptr;
  const std::string shopKey = shop != nullptr ? shop->storageKey() : std::string();
  const std::string upgraderName = upgrader != nullptr ? upgrader->GetNode().GetName() : std::string();
  // Shop key "Farm", node "Desk" and id "speed" give "Farm_Desk_speed".
  return shopKey + "_" + upgraderName + "_" + id;
}

int UpgradeItem::currentLevel() const { return engine::Prefs::GetInt(storageKey + kLevelSuffix, 0); }

void UpgradeItem::SetCurrentLevel(int value) {
  engine::Prefs::SetInt(storageKey + kLevelSuffix, value);
  // Stored before applying, because the targets receive the level read back from prefs.
  if (value > 0) Apply();
}

const UpgradeItemInfo* UpgradeItem::info() const {
  const int level = currentLevel();
  // With three infos, levels 0 to 2 return an entry and level 3 returns null.
  if (level < 0 || level >= static_cast<int>(infos.size())) return nullptr;
  return &infos[static_cast<std::size_t>(level)];
}

void UpgradeItem::Apply() const {
  const Upgrader* upgrader = ownerUpgrader.Get();
  const ShopBase* shop = upgrader != nullptr ? upgrader->ownerShop.Get() : nullptr;
  methodConfig.Execute(shop != nullptr ? &shop->GetNode() : nullptr, *this, onlyInShop);
}

}  // namespace isles
