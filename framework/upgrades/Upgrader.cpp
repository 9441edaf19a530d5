/*
 * Prepares a node's upgrades once the first frame has ended, and describes them to the type
 * registry. Start only launches the routine, so code running earlier in that frame sees neither
 * the shop nor the items' keys.
 */
#include "framework/upgrades/Upgrader.h"

#include "engine/core/SceneNode.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/routine/Routine.h"
#include "framework/construction/ShopBase.h"

namespace isles {

void Upgrader::Start() { StartRoutine(StartRoutineAfterFirstFrame()); }

engine::Routine Upgrader::StartRoutineAfterFirstFrame() {
  // The shops and the upgrade targets settle during the first frame.
  co_await engine::Wait::EndOfFrame();
  ownerShop = GetNode().GetComponentInParent<ShopBase>(true);
  // Each item receives this upgrader, so ownerShop is looked up first. The loop takes items by
  // reference; with copies, the stored items would never get their keys.
  for (UpgradeItem& item : upgrades) item.SetStorageKey(this);
}

void Upgrader::Register(engine::TypeRegistry& types) {
  types.RecordType<UpgradeItemInfo>("UpgradeItemInfo")
      .Field("infoTitle", &UpgradeItemInfo::infoTitle)
      .Field("icon", &UpgradeItemInfo::icon)
      .Field("price", &UpgradeItemInfo::price)
      .Field("rewardPrice", &UpgradeItemInfo::rewardPrice);
  types.RecordType<MethodItemConfig>("MethodItemConfig")
      .Field("gameObjectName", &MethodItemConfig::gameObjectName)
      .Field("type", &MethodItemConfig::type)
      .Field("method", &MethodItemConfig::method);
  // Its infos and methodConfig fields use the two records registered above.
  types.RecordType<UpgradeItem>("UpgradeItem")
      .Field("id", &UpgradeItem::id)
      .Field("title", &UpgradeItem::title)
      .Field("icon", &UpgradeItem::icon)
      .Field("infos", &UpgradeItem::infos)
      .Field("onlyInShop", &UpgradeItem::onlyInShop)
      .Field("methodConfig", &UpgradeItem::methodConfig);
  types.ComponentClass<Upgrader>("Upgrader").Field("upgrades", &Upgrader::upgrades);
}

}  // namespace isles
