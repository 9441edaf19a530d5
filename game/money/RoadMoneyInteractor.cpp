/*
 * Carries a build-site sign from loading its stored price to paying it off and destroying itself.
 * On a priced sign each physics step runs from OnTriggerStay through PayDueTicks to
 * SetRequiredMoney, which stores the remainder and calls Build once nothing is owed. Signs without
 * a price go from OnTriggerEnter into the inherited ring fill, and OnTriggerExit cancels it. The
 * remaining price lives in Prefs and is read again at each use, while moneyAmount keeps the full
 * price for the ring and decides the mode. Once mBuilt is set, entering, standing and refreshing
 * do nothing.
 */
#include "game/money/RoadMoneyInteractor.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/SceneNode.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Haptics.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/TextLabel.h"
#include "framework/construction/Constructor.h"
#include "framework/core/CurrentGame.h"
#include "framework/core/Lazy.h"
#include "game/construction/GameShop.h"
#include "game/money/BuildMoney.h"
#include "game/money/SignEffects.h"
#include "game/player/GamePlayer.h"

namespace isles {

namespace {

// Switches the whole node that carries the component, so anything below it goes too; an unassigned
// part is skipped.
template <class G>
void Show(const engine::Ref<G>& part, bool shown) {
  if (G* g = part.Get()) g->GetNode().SetActive(shown);
}

}  // namespace

void RoadMoneyInteractor::Start() {
  waitInteractCoroutine = StartRoutine(WaitInteract());
  StorableBehaviour::Start();
  if (showArrow) {
    if (engine::SceneNode* a = arrow.Get()) a->SetActive(true);
  }
}

engine::Routine RoadMoneyInteractor::WaitInteract() {
  canInteract = true;
  co_await engine::Wait::Seconds(kCanInteractHold);
}

void RoadMoneyInteractor::Load() {
  // Must come before storageKey() is read, because the key contains the node's name.
  Constructor* site = NameAfterSite("roadsign", "road sign");
  const std::string& key = storageKey();
  // The site's ticket pay-in point completed it: nothing is owed any more.
  if (engine::Prefs::GetInt(key + "_unlock", 0) == 1) engine::Prefs::SetInt(key + "_money", 0);
  if (site != nullptr && !site->info.empty()) {
    if (engine::TextLabel* label = infoText.Get()) label->text = site->info;
  } else if (engine::TextLabel* label = infoText.Get()) {
    label->GetNode().SetActive(false);
  }
  const int required = requiredMoney();
  // A site paid off earlier is rebuilt without animation. The return leaves isLoaded false, so
  // Refresh stays idle on a sign that is going away.
  if (required == 0) {
    Build(false);
    return;
  }
  if (required == kNoPrice) {
    if (engine::ImageElement* ring = fillImage.Get()) ring->SetFillAmount(0.0f);
  } else {
    if (engine::TextLabel* label = moneyText.Get()) label->text = std::to_string(required);
    // Keeps the ring's full price at least as large as what is owed, so the fill cannot go
    // negative. With moneyAmount 100 and 150 stored it becomes 150 and the ring starts empty; with
    // 40 stored it stays 100 and the ring starts at 60 / 100 = 0.6.
    moneyAmount = std::max(moneyAmount, required);
    SetRing(required);
  }
  isLoaded = true;
  Refresh();
}

// Until a first payment is stored the full price counts as owed.
int RoadMoneyInteractor::requiredMoney() { return engine::Prefs::GetInt(moneyKey(), moneyAmount); }

void RoadMoneyInteractor::SetRequiredMoney(int value) {
  if (engine::TextLabel* label = moneyText.Get()) label->text = std::to_string(value);
  SetRing(value);
  // Stored before Build, which destroys the node, so the paid state is already recorded by then.
  engine::Prefs::SetInt(moneyKey(), value);
  if (value <= 0) Build(true);
}

// Fills the ring by the share already paid: of 200 with 50 still owed, (200 - 50) / 200 = 0.75.
// The casts keep the division from being an integer one, which would give 0 until the end.
void RoadMoneyInteractor::SetRing(int required) {
  engine::ImageElement* ring = fillImage.Get();
  if (ring == nullptr) return;
  // A priceless or zero price has nothing to show in proportion.
  const float fill =
      moneyAmount > 0 ? static_cast<float>(moneyAmount - required) / static_cast<float>(moneyAmount) : 0.0f;
  ring->SetFillAmount(fill);
}

Constructor* RoadMoneyInteractor::constructor() { return FindSite(); }

// Decided from moneyAmount, not from the stored remainder, and from the ticket count at the moment
// of the call. A priceless sign can therefore change mode between two calls, which is why Refresh
// has to run after ticket changes.
RoadMoneyInteractor::InteractorType RoadMoneyInteractor::interactorType() const {
  if (moneyAmount != kNoPrice) return InteractorType::Money;
  return CurrentGame::ticket() > 0 ? InteractorType::Ticket : InteractorType::Rewarded;
}

void RoadMoneyInteractor::Refresh() {
  if (!isLoaded || mBuilt) return;
  const int required = requiredMoney();
  const InteractorType type = interactorType();
  const bool priceless = required == kNoPrice;
  Show(_icon, required > 0 || type == InteractorType::Money);
  Show(moneyText, required > 0 || type == InteractorType::Money);
  Show(rewardedAdIcon, priceless && type == InteractorType::Rewarded);
  Show(ticketIcon, priceless && type == InteractorType::Ticket);
  Show(loadIcon, priceless && type == InteractorType::Loading);
}

// BuildPaidSite decides whether this call may go on; when it returns false, nothing here is
// stopped or destroyed. The arrow's tweens are killed before its sign is destroyed.
void RoadMoneyInteractor::Build(bool _animate) {
  if (!BuildPaidSite(_animate)) return;
  StopTicker();
  isInteracting = false;
  if (showArrow) {
    if (engine::SceneNode* a = arrow.Get()) engine::Tweens::Kill(*a);
  }
  GetWorld()->Destroy(GetNode());
}

// Goes by the node hierarchy, not by a tag, so a collider on a part below the player counts as the
// player. Without a player nothing matches.
bool RoadMoneyInteractor::IsPlayerCollider(const engine::Collider& other) {
  const Player* player = Lazy::player.Get();
  return player != nullptr && other.GetNode().IsChildOf(player->GetNode());
}

void RoadMoneyInteractor::OnTriggerEnter(engine::Collider& other) {
  if (mBuilt) return;
  const InteractorType type = interactorType();
  if (type == InteractorType::Money) {
    if (!IsPlayerCollider(other)) return;
    // Time saved up on an earlier visit is dropped, so each visit starts from the slowest payment
    // again.
    _timer = 0.0f;
    currentTickDuration = tickDuration;
    return;
  }
  if (type == InteractorType::Loading || !OpenTo(other)) return;
  StartFilling();
}

void RoadMoneyInteractor::OnTriggerExit(engine::Collider& other) {
  const InteractorType type = interactorType();
  // A money sign leaves here because its ring shows the paid share, which must survive the player
  // walking off; CancelInteraction would drain it.
  if (type != InteractorType::Ticket && type != InteractorType::Rewarded) return;
  if (other.CompareTag("Player")) CancelInteraction();
}

void RoadMoneyInteractor::OnTriggerStay(engine::Collider& other) {
  // The checks run before the step's only wait, so they need no routine of their own.
  if (mBuilt || interactorType() != InteractorType::Money || !canInteract) return;
  // Unless walking is allowed, any stick deflection holds payment back, so crossing a sign does
  // not spend money. Without a joystick the check is passed.
  if (!interactWhileWalking) {
    const Player* player = Lazy::player.Get();
    const engine::VirtualJoystick* stick = player != nullptr ? player->joystick.Get() : nullptr;
    if (stick != nullptr) {
      const engine::Vec2 d = stick->Direction();
      if (d.x * d.x + d.y * d.y > 0.0f) return;
    }
  }
  const GamePlayer* gamePlayer = Lazy::gamePlayer.Get();
  if (gamePlayer == nullptr || !gamePlayer->isActive) return;
  const int required = requiredMoney();
  // Avoids dividing by zero when nothing is owed.
  const int r = required == 0 ? 1 : required;
  // Owing 100 gives 5 / 100 = 0.05 s. Owing 10 would give 0.5 s and is cut to 0.3 s; owing 1000
  // would give 0.005 s and is raised to 0.02 s. It is worked out again each step, so the interval
  // grows as the debt shrinks.
  currentTickDuration = std::clamp(kFinishSeconds / static_cast<float>(r), kShortestInterval, kLongestInterval);
  if (!IsPlayerCollider(other) || stopTriggerStay) return;
  // Further calls in the same physics step, for example from a second player collider, are refused
  // until ClearStopTriggerStay lifts the flag.
  stopTriggerStay = true;
  PayDueTicks();
  // The payment may just have built the site and destroyed this node, so no routine is started on
  // it then.
  if (!mBuilt) StartRoutine(ClearStopTriggerStay());
}

void RoadMoneyInteractor::PayDueTicks() {
  _timer += engine::Time::FixedDeltaTime();
  if (_timer < currentTickDuration) return;
  // The number of whole intervals in the saved-up time. At 0.12 s and an interval of 0.05 s, n is
  // 2, and 0.02 * 2 * 0.05 = 0.002 s is taken off below. The remaining 0.118 s already holds two
  // intervals for the next step.
  const auto n = static_cast<long long>(std::floor(_timer / currentTickDuration));
  const int required = requiredMoney();
  const int pay = DueAmount(n, moneyForOneTick, required);
  const int balance = CurrentGame::money();
  // Too little money: the whole balance goes into the site and the sign shakes. Owing 50 with a
  // due payment of 8 and a balance of 3 leaves 47 owed and 0 in hand. A negative balance counts as
  // 0, so it cannot raise the price.
  if (balance < pay) {
    ShakeConstructionSite(true, 1.5f, 0.1f);
    ShowPaid(std::max(balance, 0));
    SetRequiredMoney(required - std::max(balance, 0));
    CurrentGame::SetMoney(0);
  } else {
    CurrentGame::SetMoney(balance - pay);
    ShowPaid(pay);
    SetRequiredMoney(required - pay);
    GetWorld()->GetSystem<engine::Haptics>().LightTap();
    if (const Player* player = Lazy::player.Get()) {
      BuildMoney::Animate(player->GetNode().GetPosition(), GetNode().GetPosition());
    }
  }
  // Only this share of the paid-for time is taken off, so standing on the sign pays more every step.
  _timer -= kPaidTimeTakenOff * static_cast<float>(n) * currentTickDuration;
}

engine::Routine RoadMoneyInteractor::ClearStopTriggerStay() {
  co_await engine::Wait::PhysicsStep();
  stopTriggerStay = false;
}

// With the default timings the ring starts 0.2 s after the player enters and is full at 0.8 s.
engine::Routine RoadMoneyInteractor::FillRoutine() {
  return FillRing(rewardedStartOffsetDuration, rewardedDuration);
}

void RoadMoneyInteractor::ShakeConstructionSite(bool shakeColor, float lifetime, float freq) {
  // An empty-handed player standing on the sign asks for a shake again and again. The handle
  // counts as running for the whole lifetime, so with 1.5 s and a tick of 0.1 s the 0.4 s shake
  // repeats at most every 1.5 s.
  if (shakeRoutine.IsRunning()) return;
  shakeRoutine = StartRoutine(ShakeConstructionSiteRoutine(shakeColor, lifetime, freq));
}

void RoadMoneyInteractor::ShowArrow(bool shown) {
  // Remembered even when the arrow cannot be switched yet, since Start reads the flag.
  showArrow = shown;
  if (mBuilt) return;
  if (engine::SceneNode* a = arrow.Get()) a->SetActive(shown);
}

engine::Routine RoadMoneyInteractor::ShakeConstructionSiteRoutine(bool shakeColor, float lifeTime, float freq) {
  SignEffects::ShakeParts parts;
  parts.frame = _frame.Get();
  parts.label = moneyText.Get();
  parts.bg = _bg.Get();
  parts.icon = _icon.Get();
  SignEffects::Shake(*GetWorld(), parts, shakeColor, freq);
  co_await engine::Wait::Seconds(lifeTime);
  shakeRoutine = {};
}

void RoadMoneyInteractor::RefreshAll() {
  GameShop* shop = Lazy::gameShop.Get();
  if (shop == nullptr) return;
  std::vector<RoadMoneyInteractor*> signs;
  shop->GetNode().GetComponentsInChildren(signs, true);
  // A refresh may create or destroy nodes; hold Refs so that a sign gone meanwhile is skipped.
  std::vector<engine::Ref<RoadMoneyInteractor>> refs(signs.begin(), signs.end());
  for (auto& sign : refs) {
    if (RoadMoneyInteractor* s = sign.Get()) s->Refresh();
  }
}

// The declared base is StorableBehaviour, so fillImage, isInteracting and CancelInteraction, which
// come from TicketPayInPoint, are listed here by hand.
void RoadMoneyInteractor::Register(engine::TypeRegistry& types) {
  types.ComponentClass<RoadMoneyInteractor>("RoadMoneyInteractor")
      .Base<StorableBehaviour>()
      .Field("interactWhileWalking", &RoadMoneyInteractor::interactWhileWalking)
      .Field("moneyAmount", &RoadMoneyInteractor::moneyAmount)
      .Field("moneyForOneTick", &RoadMoneyInteractor::moneyForOneTick)
      .Field("tickDuration", &RoadMoneyInteractor::tickDuration)
      .Field("showArrow", &RoadMoneyInteractor::showArrow)
      .Field("arrow", &RoadMoneyInteractor::arrow)
      .Field("fillImage", &RoadMoneyInteractor::fillImage)
      .Field("_bg", &RoadMoneyInteractor::_bg)
      .Field("_icon", &RoadMoneyInteractor::_icon)
      .Field("_frame", &RoadMoneyInteractor::_frame)
      .Field("rewardedAdIcon", &RoadMoneyInteractor::rewardedAdIcon)
      .Field("ticketIcon", &RoadMoneyInteractor::ticketIcon)
      .Field("loadIcon", &RoadMoneyInteractor::loadIcon)
      .Field("moneyText", &RoadMoneyInteractor::moneyText)
      .Field("infoText", &RoadMoneyInteractor::infoText)
      .Field("isInteracting", &RoadMoneyInteractor::isInteracting)
      .Field("canInteract", &RoadMoneyInteractor::canInteract)
      .Field("isLoaded", &RoadMoneyInteractor::isLoaded)
      .Field("currentTickDuration", &RoadMoneyInteractor::currentTickDuration)
      .Field("stopTriggerStay", &RoadMoneyInteractor::stopTriggerStay)
      .Field("_timer", &RoadMoneyInteractor::_timer)
      .Field("rewardedStartOffsetDuration", &RoadMoneyInteractor::rewardedStartOffsetDuration)
      .Field("rewardedDuration", &RoadMoneyInteractor::rewardedDuration)
      .Method("CancelInteraction", &RoadMoneyInteractor::CancelInteraction);
}

}  // namespace isles
