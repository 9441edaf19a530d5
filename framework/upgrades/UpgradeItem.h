#pragma once
// UpgradeItem: an upgrade with a stored level (0 = never bought) and one UpgradeItemInfo per purchase, so
// `infos.size()` is the maximum level. The level lives in the prefs store under storageKey +
// "_upgrade_level"; the key is `id` alone, or "<shop key>_<upgrader node>_<id>" when `onlyInShop`.
// Raising the level runs `methodConfig`; the targets keep and apply the level themselves.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/upgrades/MethodItemConfig.h"
#include "framework/upgrades/UpgradeItemInfo.h"

namespace engine {
class SceneNode;
}

namespace isles {

class Upgrader;

class UpgradeItem {
 public:
  static constexpr const char* kLevelSuffix = "_upgrade_level";

  std::string id;
  std::string title;
  std::string icon;  // sprite name
  std::vector<UpgradeItemInfo> infos;
  bool onlyInShop = false;
  MethodItemConfig methodConfig;
  std::string storageKey;
  engine::Ref<Upgrader> ownerUpgrader;

  virtual ~UpgradeItem() = default;

  // Resolves the key and re-applies a level already bought.
  virtual void SetStorageKey(Upgrader* _ownerUpgrader);
  virtual std::string GetStorageKey() const;
  virtual int currentLevel() const;
  // Stores the level; a level above 0 is applied through `methodConfig`.
  virtual void SetCurrentLevel(int value);
  // The next purchase; null at the maximum level.
  virtual const UpgradeItemInfo* info() const;

 private:
  void Apply() const;
};

}  // namespace isles
