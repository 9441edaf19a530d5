/*
 * Execute() gathers components of every kind from the shop or the world, then narrows them by
 * class name, node and method before calling each match with the upgrade's level. Names are
 * resolved only at the call, so a misspelt type or method calls nothing and reports nothing.
 */
#include "framework/upgrades/MethodItemConfig.h"

#include <vector>

#include "config/MoxaConfigurableAttribute.h"
#include "engine/core/Component.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/MethodInfo.h"
#include "framework/upgrades/UpgradeItem.h"

namespace isles {

bool MethodItemConfig::checkGameObject(const engine::SceneNode& _go) const {
  return MoxaConfigurableAttribute::MatchesGameObject(gameObjectName, _go);
}

void MethodItemConfig::Execute(engine::SceneNode* _shopRoot, const UpgradeItem& _upgradeItem,
                               bool _onlyInShop) const {
  // Collected first: a target may create or move nodes while it applies its level. Purchases are rare,
  // so the scratch list is not kept.
  std::vector<engine::Component*> candidates;
  if (_onlyInShop) {
    // Without a shop the call ends here rather than widening to the whole scene.
    if (_shopRoot == nullptr) return;
    _shopRoot->GetComponentsInChildren(candidates, true);
  } else {
    engine::World* world = engine::World::Current();
    if (world == nullptr) return;
    world->FindComponents(candidates, true);
  }
  for (engine::Component* candidate : candidates) {
    const engine::ClassInfo* info = MoxaConfigurableAttribute::MarkedClassOf(*candidate);
    // The name must be equal, so a class derived from `type` under another name is passed over.
    if (info == nullptr || info->Name() != type) continue;
    if (!checkGameObject(candidate->GetNode())) continue;
    const engine::MethodInfo* target = info->FindMethod(method);
    // A method that is not public or does not take an int is skipped, and the loop goes on.
    if (target == nullptr || !target->IsPublic() || !target->TakesInt()) continue;
    target->Invoke(*candidate, _upgradeItem.currentLevel());
  }
}

}  // namespace isles
