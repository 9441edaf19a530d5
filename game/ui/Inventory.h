#pragma once
// Inventory: the skins asset ("Inventory" at the resources root) — every skin with its shop data and the
// skin worn when none is chosen. The chosen skin is stored under "SelectedSkin" (absent: `defaultSkin`; an
// empty choice falls back to "robot"); owned skins under "ShopItem_" + id and skins that may be owned under
// "CanOwnShopItem_" + id, both 1 when true.
//
// The asset is loaded on first use and belongs to the world's resource cache; `instance()` loads it again
// in a new world.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/Asset.h"
#include "game/ui/ShopItemDefinition.h"

namespace engine {
class TypeRegistry;
}

namespace isles {

class Inventory : public engine::Asset {
 public:
  static constexpr std::string_view kResourcePath = "Inventory";
  static constexpr std::string_view kSelectedSkinKey = "SelectedSkin";
  static constexpr std::string_view kFallbackSkin = "robot";
  static constexpr const char* kCanOwnKeyPrefix = "CanOwnShopItem_";

  static engine::Ref<Inventory> mInstance;
  // Null (logged) when the asset is missing.
  static Inventory* instance();

  std::string defaultSkin;
  std::vector<ShopItemDefinition> skinItems;

  const std::vector<ShopItemDefinition>& skins() const { return skinItems; }

  // The skin whose id is the stored choice; null (logged) when no skin has that id.
  const ShopItemDefinition* selectedSkin();
  void SetSelectedSkin(const ShopItemDefinition& skin);

  static bool isOwned(const std::string& uniqueId);
  static bool isCanOwned(const std::string& uniqueId);

  static void Register(engine::TypeRegistry& types);

 private:
  std::string StoredSelection() const;
};

}  // namespace isles
