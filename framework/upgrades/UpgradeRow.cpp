/*
 * Charges the balance for an item's next step and raises its level; comparing price with balance
 * is left to the caller.
 */
#include "framework/upgrades/UpgradeRow.h"

#include "framework/core/CurrentGame.h"
#include "framework/upgrades/UpgradeItem.h"

namespace isles {

bool UpgradeRow::BuyNextLevel(UpgradeItem* item, int UpgradeItemInfo::*price) {
  const UpgradeItemInfo* info = item != nullptr ? item->info() : nullptr;
  if (info == nullptr) return false;
  // Pay before raising the level: afterwards item->info() describes the following step.
  CurrentGame::SetMoney(CurrentGame::money() - info->*price);
  item->SetCurrentLevel(item->currentLevel() + 1);
  return true;
}

}  // namespace isles
