/*
 * Keeps skin ownership in the prefs store and lists the definition's fields for reflection.
 */
#include "game/ui/ShopItemDefinition.h"

#include "engine/prefs/Prefs.h"
#include "engine/reflect/TypeRegistry.h"

namespace isles {

bool ShopItemDefinition::isOwned() const {
  // The price is tested first, so a free skin counts as owned whatever the store holds, even after
  // SetIsOwned(false). For a priced skin, a missing key reads as 0, not owned.
  return price == 0 || engine::Prefs::GetInt(kOwnedKeyPrefix + uniqueId, 0) == 1;
}

void ShopItemDefinition::SetIsOwned(bool owned) const {
  engine::Prefs::SetInt(kOwnedKeyPrefix + uniqueId, owned ? 1 : 0);
}

void ShopItemDefinition::Register(engine::TypeRegistry& types) {
  types.RecordType<ShopItemDefinition>("ShopItemDefinition")
      .Field("uniqueId", &ShopItemDefinition::uniqueId)
      .Field("title", &ShopItemDefinition::title)
      .Field("thumbnail", &ShopItemDefinition::thumbnail)
      .Field("price", &ShopItemDefinition::price)
      .Field("rewardedPrice", &ShopItemDefinition::rewardedPrice)
      .Field("prefab", &ShopItemDefinition::prefab);
}

}  // namespace isles
