#pragma once
// ShopItemDefinition: one skin of the skins inventory, as the shop shows it — id, title, picture, prices
// and the skin's model. Ownership lives in the prefs store under "ShopItem_" + uniqueId (1 = owned); a
// skin that costs nothing is owned from the start.
#include <string>

#include "engine/core/SceneNode.h"
#include "engine/reflect/TemplateRef.h"

namespace engine {
class TypeRegistry;
}

namespace isles {

struct ShopItemDefinition {
  static constexpr const char* kOwnedKeyPrefix = "ShopItem_";

  std::string uniqueId;
  std::string title;
  std::string thumbnail;  // sprite name
  int price = 0;          // 0: owned from the start
  int rewardedPrice = 0;
  // The skin's model; its root carries the GamePlayerSkin the player wears.
  engine::TemplateRef<engine::SceneNode> prefab;

  bool isOwned() const;
  void SetIsOwned(bool owned) const;

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
