/*
 * Draws one upgrade row and carries out its purchases. init binds the row to a popup and an item,
 * then Refresh picks one of three states from the item's next step and fills in labels, icon and
 * buttons. A click raises the level and then refreshes the whole popup, because a purchase changes
 * the balance that the other rows' buttons depend on.
 */
#include "framework/upgrades/UpgradesPopupItem.h"

#include <string>

#include "engine/core/SceneNode.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/TextLabel.h"
#include "framework/core/CurrentGame.h"
#include "framework/upgrades/UpgradeItem.h"
#include "framework/upgrades/UpgradeRow.h"
#include "framework/upgrades/Upgrader.h"
#include "framework/upgrades/UpgradesPopup.h"

namespace isles {

namespace {

void SetText(const engine::Ref<engine::TextLabel>& label, std::string text) {
  // A label that the template leaves unset is skipped, so a layout may omit it.
  if (engine::TextLabel* l = label.Get()) l->text = std::move(text);
}

}  // namespace

UpgradeItem* UpgradesPopupItem::item() const {
  // The Refs cover only the lifetime of popup and upgrader. Adding or removing entries in the
  // upgrades vector while a row exists could still invalidate the raw pointer.
  const UpgradesPopup* popup = owner.Get();
  return popup != nullptr && popup->upgrader ? upgradeItem : nullptr;
}

void UpgradesPopupItem::init(UpgradesPopup* _owner, UpgradeItem* _upgradeItem) {
  owner = _owner;
  upgradeItem = _upgradeItem;
  // The title is set only here; Refresh replaces the icon when a step brings its own.
  if (UpgradeItem* it = item()) {
    if (engine::ImageElement* image = iconImage.Get()) image->sprite = it->icon;
    SetText(titleText, it->title);
  }
  Refresh();
}

void UpgradesPopupItem::Refresh() {
  UpgradeItem* it = item();
  if (it == nullptr) return;
  const UpgradeItemInfo* info = it->info();
  if (info == nullptr) {
    changeButtonStates(ObjectStates::MAX);
    SetText(infoTitleText, "");
    return;
  }
  // A price of 0 selects FREE whatever rewardPrice is. With price 50, rewardPrice 20 and a balance
  // of 30, the state is NORMAL, buyButton is off and rewardedBuyButton is on.
  if (info->price != 0) {
    changeButtonStates(ObjectStates::NORMAL);
    SetText(orangeText, std::to_string(info->price));
    SetText(greenText, std::to_string(info->rewardPrice));
    const int money = CurrentGame::money();
    if (engine::Button* b = buyButton.Get()) b->interactable = money >= info->price;
    if (engine::Button* b = rewardedBuyButton.Get()) b->interactable = money >= info->rewardPrice;
  } else {
    changeButtonStates(ObjectStates::FREE);
  }
  if (!info->icon.empty()) {
    if (engine::ImageElement* image = iconImage.Get()) image->sprite = info->icon;
  }
  SetText(infoTitleText, info->infoTitle);
  // This must follow changeButtonStates, which may have just shown the same node. The comparison
  // above also leaves the button interactable at -1 for a balance of 0, so hiding it is what takes
  // this path away.
  if (info->rewardPrice == -1) {
    if (engine::Button* b = rewardedBuyButton.Get()) b->GetNode().SetActive(false);
  }
}

void UpgradesPopupItem::changeButtonStates(ObjectStates _state) {
  UpgradeRow::ShowStateObjects(objectStateDefinitions, _state);
}

void UpgradesPopupItem::onGreenRewardedButtonClick() {
  if (UpgradeRow::BuyNextLevel(item(), &UpgradeItemInfo::rewardPrice)) RefreshOwner();
}

void UpgradesPopupItem::onOrangeButtonClick() {
  if (UpgradeRow::BuyNextLevel(item(), &UpgradeItemInfo::price)) RefreshOwner();
}

void UpgradesPopupItem::onFreeButtonClick() {
  UpgradeItem* it = item();
  if (it == nullptr) return;
  // No money moves here: Refresh chooses FREE only when a next step exists and its price is 0.
  it->SetCurrentLevel(it->currentLevel() + 1);
  RefreshOwner();
}

void UpgradesPopupItem::RefreshOwner() {
  if (UpgradesPopup* popup = owner.Get()) popup->Refresh();
}

void UpgradesPopupItem::Register(engine::TypeRegistry& types) {
  types.EnumType<ObjectStates>("ObjectStates")
      .Value("NORMAL", ObjectStates::NORMAL)
      .Value("FREE", ObjectStates::FREE)
      .Value("MAX", ObjectStates::MAX);
  types.RecordType<ObjectStateDefinition>("ObjectStateDefinition")
      .Field("state", &ObjectStateDefinition::state)
      .Field("relatedObject", &ObjectStateDefinition::relatedObject);
  types.ComponentClass<UpgradesPopupItem>("UpgradesPopupItem")
      .Field("titleText", &UpgradesPopupItem::titleText)
      .Field("infoTitleText", &UpgradesPopupItem::infoTitleText)
      .Field("orangeText", &UpgradesPopupItem::orangeText)
      .Field("greenText", &UpgradesPopupItem::greenText)
      .Field("objectStateDefinitions", &UpgradesPopupItem::objectStateDefinitions)
      .Field("iconImage", &UpgradesPopupItem::iconImage)
      .Field("rewardedBuyButton", &UpgradesPopupItem::rewardedBuyButton)
      .Field("buyButton", &UpgradesPopupItem::buyButton)
      .Method("onGreenRewardedButtonClick", &UpgradesPopupItem::onGreenRewardedButtonClick)
      .Method("onOrangeButtonClick", &UpgradesPopupItem::onOrangeButtonClick)
      .Method("onFreeButtonClick", &UpgradesPopupItem::onFreeButtonClick);
}

}  // namespace isles
