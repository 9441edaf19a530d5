#pragma once
// UpgradeRow: what every upgrade popup row does the same way, whatever its layout — showing the nodes of
// its present state and buying the item's next level. Prices are in money; rows keep their own state enums,
// so the state helper works on any list of {state, relatedObject} definitions.
#include "engine/core/SceneNode.h"
#include "framework/upgrades/UpgradeItemInfo.h"

namespace isles {

class UpgradeItem;

class UpgradeRow {
 public:
  // Pays the next purchase's `price` (a price field of UpgradeItemInfo) and raises the item one level.
  // False, with nothing changed, when there is no item or it is at its last level.
  static bool BuyNextLevel(UpgradeItem* item, int UpgradeItemInfo::*price);

  // Hides every definition's node, then shows those of `state` (a node listed twice ends shown if any
  // of its entries matches).
  template <class Definitions, class State>
  static void ShowStateObjects(const Definitions& definitions, State state) {
    for (const auto& d : definitions) {
      if (engine::SceneNode* node = d.relatedObject.Get()) node->SetActive(false);
    }
    for (const auto& d : definitions) {
      if (d.state != state) continue;
      if (engine::SceneNode* node = d.relatedObject.Get()) node->SetActive(true);
    }
  }
};

}  // namespace isles
