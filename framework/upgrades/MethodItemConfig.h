#pragma once
// MethodItemConfig: what an upgrade does — call the int method `method` of every component whose exact class
// is registered under the simple name `type` with the configurable mark, on nodes `gameObjectName` accepts
// (empty = any, a name, or a "/" path from a scene root). Calls go through the one TypeRegistry.
#include <string>

namespace engine {
class SceneNode;
}

namespace isles {

class UpgradeItem;

struct MethodItemConfig {
  std::string gameObjectName;
  std::string type;
  std::string method;

  bool checkGameObject(const engine::SceneNode& _go) const;
  // With `_onlyInShop` the subtree of `_shopRoot` (nothing when it is null), else the whole scene; inactive
  // nodes included, tree order. Every match gets `_upgradeItem.currentLevel()` read at its call.
  void Execute(engine::SceneNode* _shopRoot, const UpgradeItem& _upgradeItem, bool _onlyInShop) const;
};

}  // namespace isles
