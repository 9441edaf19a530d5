/*
 * Runs the single Segway offer from appearance to removal. Show() creates the popup or reuses the
 * one in `instance`, and ShowClass() sets the title and slides the panel in; hideClass() slides it
 * out and destroys the node at the end. `closing_` marks the time from the start of the slide-out,
 * while `canInteract` lets one showing grant at most one ride. A click passes straight to
 * RewardedVideoCallback(), which hides the offer, starts the ride and switches the pick-up off.
 */
#include "game/player/SegwayPopup.h"

#include <algorithm>

#include "engine/core/SceneNode.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/input/Haptics.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "framework/core/CurrentGame.h"
#include "framework/core/GameManager.h"
#include "framework/core/Lazy.h"
#include "game/player/GamePlayer.h"
#include "services/AnalyticsSdk.h"

namespace isles {

engine::Ref<SegwayPopup> SegwayPopup::instance;

namespace {
const bool kResetRegistered = [] {
  engine::StaticReset::Register([] { SegwayPopup::instance.Reset(); });
  return true;
}();
}  // namespace

void SegwayPopup::Show(const std::string& resource) {
  // A popup that still exists is reused with the template it was made from; `resource` counts only
  // when a new one is made.
  if (SegwayPopup* shown = instance.Get()) {
    shown->ShowClass();
    return;
  }
  SegwayPopup* popup = create(resource);
  if (popup == nullptr) return;
  popup->ShowClass();
  instance = popup;
}

void SegwayPopup::hide() {
  if (SegwayPopup* shown = instance.Get()) shown->hideClass();
}

SegwayPopup* SegwayPopup::create(const std::string& resourcePath) {
  return PopupSlide::Create<SegwayPopup>(resourcePath, "ui", "SegwayPopup on its root");
}

SegwayPopup* SegwayPopup::ShowClass() {
  GetWorld()->GetSystem<engine::Haptics>().LightTap();
  const int rides = engine::Prefs::GetInt(GamePlayer::kSegwayCountKey, 0);
  // A missing count reads as 0 and offers 120 s. Two rides give 120 + 15 * 2 = 150 s, four reach
  // 180 s, and more stay there.
  const int seconds = std::min(kBaseSeconds + kSecondsPerRide * rides, kMaxSeconds);
  if (engine::TextLabel* title = titleText.Get()) title->text = OfferText(seconds);
  // Both flags are set again because this may be a popup already sliding out; with `closing_` left
  // on, the next hideClass() would return without doing anything.
  canInteract = true;
  closing_ = false;
  if (engine::RectTransform* panel = insideRect.Get()) PopupSlide::SlideIn(*panel, kShownY);
  return this;
}

void SegwayPopup::hideClass() {
  // A second request during the slide must not start another slide-out.
  if (closing_) return;
  closing_ = true;
  // The callback holds a reference it can test instead of a bare `this`, since the popup may be
  // destroyed before the slide ends.
  PopupSlide::SlideOut(insideRect.Get(), [self = engine::Ref<SegwayPopup>(this)] {
    SegwayPopup* popup = self.Get();
    if (popup == nullptr) return;
    if (instance.Get() == popup) instance.Reset();
    popup->GetWorld()->Destroy(popup->GetNode());
  });
}

void SegwayPopup::RewardedButtonClicked() {
  if (!canInteract) return;
  // Cleared before the grant, so another click finds it off; after a grant it stays off until the
  // next ShowClass().
  canInteract = false;
  RewardedVideoCallback(true);
  AnalyticsSdk::Event("segway_rewarded_button_clicked", CurrentGame::island());
}

void SegwayPopup::RewardedVideoCallback(bool result) {
  // A false result grants nothing, leaves the popup open and lets the button answer again.
  if (!result) {
    canInteract = true;
    return;
  }
  hide();
  // Player, manager and pick-up are each optional; one that is absent does not hold back the
  // remaining steps.
  if (GamePlayer* player = Lazy::gamePlayer.Get()) player->ToggleSegway(true);
  if (GameManager* manager = Lazy::gameManager.Get()) {
    if (engine::SceneNode* pickup = manager->segwayPowerup.Get()) pickup->SetActive(false);
  }
  AnalyticsSdk::Event("segway_rewarded_watched", CurrentGame::island());
}

void SegwayPopup::OnDestroy() {
  // Covers a popup destroyed by some other way than its slide-out; the comparison leaves a
  // different popup in `instance` untouched.
  if (instance.Get() == this) instance.Reset();
}

std::string SegwayPopup::OfferText(int seconds) { return "FOR  " + std::to_string(seconds) + "  SECONDS!"; }

void SegwayPopup::Register(engine::TypeRegistry& types) {
  types.ComponentClass<SegwayPopup>("SegwayPopup")
      .Field("insideRect", &SegwayPopup::insideRect)
      .Field("rewardedButton", &SegwayPopup::rewardedButton)
      .Field("ticketButton", &SegwayPopup::ticketButton)
      .Field("titleText", &SegwayPopup::titleText)
      .Method("RewardedButtonClicked", &SegwayPopup::RewardedButtonClicked)
      .Method("hideClass", &SegwayPopup::hideClass);
}

}  // namespace isles
