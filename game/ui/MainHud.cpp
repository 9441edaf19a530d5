/*
 * Writes the game's figures into the overlay's labels; a label that is not set is skipped. Awake
 * registers the HUD and makes the target for flying notes, then Start fills in the first figures
 * and sets mStarted, after which changes of money also pop. The carried count is driven by an
 * event: SetInventoryText subscribes to the player's container, each StackChanged calls it again,
 * and it moves the subscription when the player has another container. OnDestroy ends that
 * subscription.
 */
#include "game/ui/MainHud.h"

#include <cstdio>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiTweens.h"
#include "framework/core/CurrentGame.h"
#include "framework/core/Lazy.h"
#include "framework/core/ProductContainer.h"
#include "game/player/GamePlayer.h"
#include "game/ui/SettingsPopup.h"
#include "game/world/MoxaCameraExtensions.h"

namespace isles {

namespace {
constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kPopVibrato = 6.0f;
constexpr float kPopElasticity = 0.5f;
}  // namespace

void MainHud::Awake() {
  Lazy::mainHud = this;
  engine::Camera* camera = engine::Camera::Main();
  if (camera == nullptr || !moneyIconTransform) {
    engine::Log::Warning("ui", "MainHud on '" + GetNode().GetName() +
                                   "' has no main camera or money icon: flying notes have no target");
    // The HUD is already registered and goes on working; worldSpaceMoneyTransform stays null, so
    // its users have to test it.
    return;
  }
  const engine::Vec3 point =
      MoxaCameraExtensions::OverlayCanvasElementWorldPosition(*camera, *moneyIconTransform, kMoneyWorldDepth);
  // As a child of the camera the target moves with it, so the point worked out once here stays
  // behind the icon while the camera travels.
  engine::SceneNode& target = GetWorld()->CreateNode("MoneyWorldSpace", &camera->GetNode());
  target.SetPosition(point);
  worldSpaceMoneyTransform = &target;
}

void MainHud::Start() {
  SetMoneyText(CurrentGame::money());
  SetInventoryText();
  SetIslandText(CurrentGame::island());
  SetTicketText(CurrentGame::ticket());
  SetTimerShown(false);
  mStarted = true;
}

void MainHud::OnDestroy() { StopFollowing(); }

void MainHud::SetMoneyText(int value) {
  engine::TextLabel* label = moneyText.Get();
  if (label == nullptr) return;
  const std::string shown = std::to_string(value);
  // Comparing with the text on show means a repeated call with an unchanged balance neither
  // rewrites the label nor pops it.
  if (shown == label->text) return;
  label->text = shown;
  // The figure the HUD starts with is no change.
  if (mStarted) PopMoney();
}

// Relies on SetMoneyText having checked moneyText, which is dereferenced here untested; the icon
// is optional.
void MainHud::PopMoney() {
  for (engine::SceneNode* node :
       {&moneyText->GetNode(), moneyIconTransform ? &moneyIconTransform->GetNode() : nullptr}) {
    if (node == nullptr || engine::Tweens::IsTweening(*node)) continue;
    // Starts the punch from scale 1, so that a scale left over from an earlier tween does not
    // carry into it.
    node->SetLocalScale(engine::Vec3(1.0f));
    engine::Tweens::PunchScale(*node, engine::Vec3(kMoneyPop), kMoneyPopSeconds, kPopVibrato, kPopElasticity);
  }
}

void MainHud::SetIslandText(int value) {
  if (engine::TextLabel* label = islandText.Get()) label->text = std::to_string(value);
}

void MainHud::SetTicketText(int value) {
  engine::TextLabel* label = ticketText.Get();
  if (label == nullptr) return;
  label->text = std::to_string(value);
  if (engine::SceneNode* panel = label->GetNode().GetParent()) panel->SetActive(value > 0);
}

void MainHud::SetInventoryText() {
  GamePlayer* player = Lazy::gamePlayer.Get();
  ProductContainer* carried = player != nullptr ? player->container() : nullptr;
  // Comparing first keeps repeated calls from subscribing again; a null container here ends the
  // old subscription.
  if (carried != mFollowed.Get()) FollowCarriedStack(carried);
  engine::TextLabel* label = inventoryText.Get();
  if (label == nullptr || carried == nullptr) return;
  // Short enough for the string's own buffer: a change of the stack allocates nothing.
  char shown[32];
  std::snprintf(shown, sizeof(shown), "%d/%d", carried->productCount(), carried->Capacity());
  if (label->text != shown) label->text = shown;
}

void MainHud::FollowCarriedStack(ProductContainer* carried) {
  // The old subscription goes first, since mFollowed and mFollowToken can hold just one.
  StopFollowing();
  if (carried == nullptr) return;
  mFollowed = carried;
  mFollowToken = carried->StackChanged.Subscribe([hud = engine::Ref<MainHud>(this)] {
    if (hud) hud->SetInventoryText();
  });
}

void MainHud::StopFollowing() {
  // Unsubscribing needs the container and its token together, so both are cleared only afterwards;
  // if the container is gone, there is nothing left to unsubscribe from.
  if (ProductContainer* followed = mFollowed.Get()) followed->StackChanged.Unsubscribe(mFollowToken);
  mFollowed.Reset();
  mFollowToken = 0;
}

void MainHud::ShakeInventory() {
  engine::TextLabel* label = inventoryText.Get();
  if (isInventoryShaking || label == nullptr) return;
  isInventoryShaking = true;
  // The flag is set for the whole chain, 0.4 s plus 0.2 s, and cleared when the second tween
  // completes. The lambdas hold handles because the label or the HUD may be destroyed in between.
  engine::UiTweens::ColorTo(*label, kRed, kShakeToRedSeconds)
      .OnComplete([hud = engine::Ref<MainHud>(this), text = engine::Ref<engine::TextLabel>(label)] {
        if (!text) return;
        engine::UiTweens::ColorTo(*text, kWhite, kShakeBackSeconds).OnComplete([hud] {
          if (hud) hud->isInventoryShaking = false;
        });
      });
}

void MainHud::ShowSegwayTimer(int timer) {
  if (timer <= 0) {
    SetTimerShown(false);
    return;
  }
  SetTimerShown(true);
  if (engine::TextLabel* label = segwayTimerText.Get()) label->text = FormatTimer(timer);
}

void MainHud::OnSettingsClick() { SettingsPopup::show(); }

std::string MainHud::FormatTimer(int seconds) {
  char buffer[32];
  // Minutes are not split into hours: 6000 seconds give 100 and 0, shown as "100:00".
  std::snprintf(buffer, sizeof(buffer), "%02d:%02d", seconds / 60, seconds % 60);
  return buffer;
}

void MainHud::SetTimerShown(bool shown) {
  engine::TextLabel* label = segwayTimerText.Get();
  engine::SceneNode* panel = label != nullptr ? label->GetNode().GetParent() : nullptr;
  if (panel != nullptr) panel->SetActive(shown);
}

void MainHud::Register(engine::TypeRegistry& types) {
  types.ComponentClass<MainHud>("MainHud")
      .Field("moneyText", &MainHud::moneyText)
      .Field("inventoryText", &MainHud::inventoryText)
      .Field("islandText", &MainHud::islandText)
      .Field("ticketText", &MainHud::ticketText)
      .Field("segwayTimerText", &MainHud::segwayTimerText)
      .Field("moneyIconTransform", &MainHud::moneyIconTransform)
      .Field("buildMoneyPrefab", &MainHud::buildMoneyPrefab)
      .Method("OnSettingsClick", &MainHud::OnSettingsClick)
      .Method("SetInventoryText", &MainHud::SetInventoryText)
      .Method("ShakeInventory", &MainHud::ShakeInventory);
}

}  // namespace isles
