/*
 * Runs one row of the upgrade popup: its texts, stars and buttons for the next level of one
 * UpgradeItem, and the purchases made from it. init ties the row to its popup and item, listens
 * for refused presses and calls Refresh, which redraws the row from the item's current level and
 * the player's money and tickets. A purchase by money or ticket is followed by RefreshOwner, so
 * the popup redraws. A repeating timer rechecks the rewarded button alone, and a refused press
 * shakes the button on unscaled time. The item is reached through item(), which may give null.
 */
#include "game/ui/UpgradesPopupItemTarn.h"

#include <iterator>
#include <string>

#include "config/MoxaGameObject.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Haptics.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiTweens.h"
#include "framework/core/CurrentGame.h"
#include "framework/core/Lazy.h"
#include "framework/core/TransformExtensions.h"
#include "framework/upgrades/UpgradeItem.h"
#include "framework/upgrades/UpgradeRow.h"
#include "framework/upgrades/Upgrader.h"
#include "game/ui/AudioManager.h"
#include "game/ui/UpgradesPopupTarn.h"
#include "services/AnalyticsSdk.h"

namespace isles {

namespace {

void SetText(const engine::Ref<engine::TextLabel>& label, std::string_view text) {
  if (engine::TextLabel* l = label.Get()) l->text = std::string(text);
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool value) {
  if (engine::Button* b = button.Get()) b->interactable = value;
}

constexpr engine::Color kRefusedRed{1.0f, 0.3f, 0.3f, 1.0f};

}  // namespace

std::string_view UpgradesPopupItemTarn::DisplayTitle(std::string_view title) {
  // With no comma, find gives npos and substr keeps the whole title; "Speed,Complete" gives
  // "Speed".
  return title.substr(0, title.find(','));
}

std::string_view UpgradesPopupItemTarn::FinishedText(std::string_view title) {
  const std::size_t comma = title.find(',');
  // The part after the first comma: "Speed,Complete" gives "Complete", "Speed," an empty text.
  // Further commas stay in the text.
  return comma == std::string_view::npos ? std::string_view() : title.substr(comma + 1);
}

UpgradeItem* UpgradesPopupItemTarn::item() const {
  const UpgradesPopupTarn* popup = owner.Get();
  // Tests the popup and its upgrader on each call, so the stored item is not handed out once
  // either is gone.
  return popup != nullptr && popup->upgrader ? upgradeItem : nullptr;
}

void UpgradesPopupItemTarn::init(UpgradesPopupTarn* _owner, UpgradeItem* _upgradeItem) {
  // Both must be set before item() is called, which reads them. Each call of init adds listeners
  // to the buttons, so a row should be initialised once.
  owner = _owner;
  upgradeItem = _upgradeItem;
  UpgradeItem* it = item();
  if (it != nullptr) {
    if (engine::ImageElement* image = iconImage.Get()) image->sprite = it->icon;
    SetText(titleText, DisplayTitle(it->title));
  }
  ListenForRefusals(buyButton, buyButtonText);
  ListenForRefusals(ticketButton, ticketButtonText);
  Refresh();
  if (it != nullptr && it->info() != nullptr) {
    InvokeRepeating([this] { RefreshRewardedButton(); }, kRewardedRefreshSeconds, kRewardedRefreshSeconds);
  }
}

void UpgradesPopupItemTarn::Refresh() {
  UpgradeItem* it = item();
  if (it == nullptr) return;
  const UpgradeItemInfo* info = it->info();
  // No info means no level left to buy: the row shows the text after the title's comma and as many
  // full stars as levels reached.
  if (info == nullptr) {
    changeButtonStates(ObjectStates::MAX);
    SetText(infoText, FinishedText(it->title));
    if (engine::SceneNode* a = arrow.Get()) a->SetActive(false);
    AddStars(it->currentLevel(), it->currentLevel());
    return;
  }
  // One star per level on offer, full up to the current one: five infos at level 2 give five
  // stars, two of them full.
  AddStars(static_cast<int>(it->infos.size()), it->currentLevel());
  const int tickets = CurrentGame::ticket();
  changeButtonStates(tickets > 0 ? ObjectStates::TICKET : ObjectStates::REWARDED);
  const int money = CurrentGame::money();
  SetText(buyButtonText, Lazy::ShortMoney(info->price));
  SetInteractable(buyButton, money >= info->price);
  // Ticket and rewarded buttons share rewardPrice; only the one belonging to the chosen state is
  // filled in.
  if (tickets < 1) {
    SetText(rewardedButtonText, Lazy::ShortMoney(info->rewardPrice));
    SetInteractable(rewardedBuyButton, money >= info->rewardPrice);
  } else {
    SetText(ticketButtonText, Lazy::ShortMoney(info->rewardPrice));
    SetInteractable(ticketButton, money >= info->rewardPrice);
  }
  if (!info->icon.empty()) {
    if (engine::ImageElement* image = iconImage.Get()) image->sprite = info->icon;
  }
  SetText(infoText, info->infoTitle);
  // Placed after changeButtonStates, which may have switched the rewarded button on; a price of -1
  // takes it away again.
  if (info->rewardPrice == -1) {
    if (engine::Button* b = rewardedBuyButton.Get()) b->GetNode().SetActive(false);
  }
}

void UpgradesPopupItemTarn::AddStars(int starCount, int fullCount) {
  engine::SceneNode* area = starArea.Get();
  if (area == nullptr) return;
  // Refresh runs again after a purchase, so without this the new stars would be added to the old.
  TransformExtensions::DestroyAllChildren(*area);
  for (int i = 0; i < starCount; ++i) {
    engine::SceneNode* star = MoxaGameObject::MoxaInstantiate(starPrefab, area);
    if (star == nullptr) return;  // the template is missing; already reported
    if (i >= fullCount) continue;
    if (engine::ImageElement* image = star->GetComponentInChildren<engine::ImageElement>(true)) {
      image->sprite = starFull;
    }
  }
}

void UpgradesPopupItemTarn::RefreshRewardedButton() {
  if (!GetNode().IsActiveInHierarchy()) {
    // A hidden row stops its own timer; init is what starts it.
    CancelInvoke();
    return;
  }
  UpgradeItem* it = item();
  const UpgradeItemInfo* info = it != nullptr ? it->info() : nullptr;
  if (info == nullptr) return;
  SetInteractable(rewardedBuyButton, CurrentGame::money() >= info->rewardPrice);
}

void UpgradesPopupItemTarn::changeButtonStates(ObjectStates _state) {
  UpgradeRow::ShowStateObjects(objectStateDefinitions, _state);
}

void UpgradesPopupItemTarn::BuyButtonClick() {
  UpgradeItem* it = item();
  // The member pointer picks which of the two prices is charged; a refusal ends the click with no
  // refresh and no event.
  if (!UpgradeRow::BuyNextLevel(it, &UpgradeItemInfo::price)) return;
  RefreshOwner();
  const engine::TextLabel* title = titleText.Get();
  std::string event(kPurchaseEvent);
  if (title != nullptr) event += title->text;
  AnalyticsSdk::Event(event, it->currentLevel());
}

void UpgradesPopupItemTarn::RewardedButtonClick() {}

void UpgradesPopupItemTarn::TicketButtonClick() {
  if (CurrentGame::ticket() <= 0) return;
  UpgradeItem* it = item();
  const UpgradeItemInfo* info = it != nullptr ? it->info() : nullptr;
  if (info == nullptr) return;
  // A ticket does not replace the price: both rewardPrice in money and one ticket are taken. The
  // price is used before the level is raised because info belongs to the level being left.
  CurrentGame::SetMoney(CurrentGame::money() - info->rewardPrice);
  CurrentGame::SetTicket(CurrentGame::ticket() - 1);
  it->SetCurrentLevel(it->currentLevel() + 1);
  RefreshOwner();
}

void UpgradesPopupItemTarn::RewardedVideoCallback(bool result) {
  // A false result short-circuits, so nothing is charged and no level is bought.
  if (result && UpgradeRow::BuyNextLevel(item(), &UpgradeItemInfo::rewardPrice)) RefreshOwner();
}

void UpgradesPopupItemTarn::ListenForRefusals(const engine::Ref<engine::Button>& button,
                                              const engine::Ref<engine::TextLabel>& price) {
  engine::Button* b = button.Get();
  if (b == nullptr) return;
  // The button lives in this row's tree, but a handle keeps a stray raise after the row is gone harmless.
  b->onRefused.Subscribe([row = engine::Ref<UpgradesPopupItemTarn>(this), button, price] {
    UpgradesPopupItemTarn* self = row.Get();
    engine::Button* pressed = button.Get();
    if (self != nullptr && pressed != nullptr) self->RefuseClick(*pressed, price.Get());
  });
}

bool UpgradesPopupItemTarn::IsRefusing() const { return engine::Time::UnscaledNow() < refusalEnds_; }

void UpgradesPopupItemTarn::RefuseClick(engine::Button& button, engine::TextLabel* price) {
  // Presses during a shake are dropped. The resting colour and x are read below, and taken
  // mid-shake they would make a tinted or shifted button the new rest.
  if (IsRefusing()) return;
  const float steps = static_cast<float>(std::size(kRefusalOffsets));
  // One step per offset: four offsets would keep the row refusing for four steps.
  refusalEnds_ = engine::Time::UnscaledNow() + kRefusalStepSeconds * steps;
  AudioManager::PlayAudioClipRefused(kRefusedClip);
  if (AudioManager::Instance() == nullptr) GetWorld()->GetSystem<engine::Haptics>().Failure();
  if (price != nullptr) {
    const engine::Color rest = price->color;
    engine::UiTweens::ColorTo(*price, kRefusedRed, kRefusalStepSeconds).SetUnscaledTime();
    // Delayed by steps - 1, so the colour fades back during the last step and ends with the shake.
    engine::UiTweens::ColorTo(*price, rest, kRefusalStepSeconds)
        .SetDelay(kRefusalStepSeconds * (steps - 1.0f))
        .SetUnscaledTime();
  }
  engine::RectTransform* rect = engine::RectTransform::Of(button.GetNode());
  if (rect == nullptr) return;
  const float restX = rect->GetAnchoredPosition().x;
  for (std::size_t i = 0; i < std::size(kRefusalOffsets); ++i) {
    // Each target is measured from restX, not from the previous one, and starts when the step
    // before ends. The button comes to rest at restX plus the last offset, which therefore has to
    // be 0.
    engine::UiTweens::AnchorPosX(*rect, restX + kRefusalOffsets[i], kRefusalStepSeconds)
        .SetDelay(kRefusalStepSeconds * static_cast<float>(i))
        .SetUnscaledTime();
  }
}

void UpgradesPopupItemTarn::RefreshOwner() {
  // A purchase changes the money and tickets that other rows' buttons depend on, so the whole
  // popup is asked to refresh.
  if (UpgradesPopupTarn* popup = owner.Get()) popup->Refresh();
}

void UpgradesPopupItemTarn::Register(engine::TypeRegistry& types) {
  types.EnumType<ObjectStates>("UpgradesPopupItemTarn.ObjectStates")
      .Value("REWARDED", ObjectStates::REWARDED)
      .Value("TICKET", ObjectStates::TICKET)
      .Value("MAX", ObjectStates::MAX);
  types.RecordType<ObjectStateDefinition>("UpgradesPopupItemTarn.ObjectStateDefinition")
      .Field("state", &ObjectStateDefinition::state)
      .Field("relatedObject", &ObjectStateDefinition::relatedObject);
  types.ComponentClass<UpgradesPopupItemTarn>("UpgradesPopupItemTarn")
      .Field("titleText", &UpgradesPopupItemTarn::titleText)
      .Field("infoText", &UpgradesPopupItemTarn::infoText)
      .Field("buyButtonText", &UpgradesPopupItemTarn::buyButtonText)
      .Field("rewardedButtonText", &UpgradesPopupItemTarn::rewardedButtonText)
      .Field("ticketButtonText", &UpgradesPopupItemTarn::ticketButtonText)
      .Field("objectStateDefinitions", &UpgradesPopupItemTarn::objectStateDefinitions)
      .Field("iconImage", &UpgradesPopupItemTarn::iconImage)
      .Field("arrow", &UpgradesPopupItemTarn::arrow)
      .Field("starPrefab", &UpgradesPopupItemTarn::starPrefab)
      .Field("starArea", &UpgradesPopupItemTarn::starArea)
      .Field("starFull", &UpgradesPopupItemTarn::starFull)
      .Field("rewardedBuyButton", &UpgradesPopupItemTarn::rewardedBuyButton)
      .Field("buyButton", &UpgradesPopupItemTarn::buyButton)
      .Field("ticketButton", &UpgradesPopupItemTarn::ticketButton)
      .Method("BuyButtonClick", &UpgradesPopupItemTarn::BuyButtonClick)
      .Method("RewardedButtonClick", &UpgradesPopupItemTarn::RewardedButtonClick)
      .Method("TicketButtonClick", &UpgradesPopupItemTarn::TicketButtonClick);
}

}  // namespace isles
