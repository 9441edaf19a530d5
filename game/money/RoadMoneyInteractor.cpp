#include "game/money/RoadMoneyInteractor.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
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
#include "engine/ui/UiTweens.h"
#include "framework/construction/BuildingBase.h"
#include "framework/construction/Constructor.h"
#include "framework/core/CurrentGame.h"
#include "framework/core/Lazy.h"
#include "game/construction/GameShop.h"
#include "game/money/BuildMoney.h"
#include "game/player/GamePlayer.h"
#include "game/ui/AudioManager.h"

namespace isles {

namespace {

constexpr engine::Color kShakeRed{1.0f, 0.3f, 0.3f, 1.0f};
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// To `high` in f, then `low`, `high`, `low`, each in f after delays f, 2f, 3f.
void Pulse(engine::SceneNode& node, float high, float low, float f) {
  engine::Tweens::ScaleTo(node, high, f);
  engine::Tweens::ScaleTo(node, low, f).SetDelay(f);
  engine::Tweens::ScaleTo(node, high, f).SetDelay(2.0f * f);
  engine::Tweens::ScaleTo(node, low, f).SetDelay(3.0f * f);
}

void Flash(engine::Graphic& graphic, float f) {
  engine::UiTweens::ColorTo(graphic, kShakeRed, f);
  engine::UiTweens::ColorTo(graphic, kWhite, f).SetDelay(3.0f * f);
}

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
  Constructor* site = constructor();
  if (site != nullptr) {
    GetNode().SetName(site->GetNode().GetName() + "_interactor");
  } else {
    engine::Log::Warning("roadsign", "road sign '" + GetNode().GetName() + "' stands under no build site");
  }
  const std::string& key = storageKey();
  // The site's ticket pay-in point completed it: nothing is owed any more.
  if (engine::Prefs::GetInt(key + "_unlock", 0) == 1) engine::Prefs::SetInt(key + "_money", 0);
  if (site != nullptr && !site->info.empty()) {
    if (engine::TextLabel* label = infoText.Get()) label->text = site->info;
  } else if (engine::TextLabel* label = infoText.Get()) {
    label->GetNode().SetActive(false);
  }
  const int required = requiredMoney();
  if (required == 0) {
    Build(false);
    return;
  }
  if (required == kNoPrice) {
    if (engine::ImageElement* ring = fillImage.Get()) ring->SetFillAmount(0.0f);
  } else {
    if (engine::TextLabel* label = moneyText.Get()) label->text = std::to_string(required);
    moneyAmount = std::max(moneyAmount, required);
    SetRing(required);
  }
  isLoaded = true;
  Refresh();
}

void RoadMoneyInteractor::SetStorageKey(std::string value) {
  StorableBehaviour::SetStorageKey(std::move(value));
  mMoneyKey.clear();
}

const std::string& RoadMoneyInteractor::moneyKey() {
  if (mMoneyKey.empty()) mMoneyKey = storageKey() + "_money";
  return mMoneyKey;
}

int RoadMoneyInteractor::requiredMoney() { return engine::Prefs::GetInt(moneyKey(), moneyAmount); }

void RoadMoneyInteractor::SetRequiredMoney(int value) {
  if (engine::TextLabel* label = moneyText.Get()) label->text = std::to_string(value);
  SetRing(value);
  engine::Prefs::SetInt(moneyKey(), value);
  if (value <= 0) Build(true);
}

void RoadMoneyInteractor::SetRing(int required) {
  engine::ImageElement* ring = fillImage.Get();
  if (ring == nullptr) return;
  // A priceless or zero price has nothing to show in proportion.
  const float fill =
      moneyAmount > 0 ? static_cast<float>(moneyAmount - required) / static_cast<float>(moneyAmount) : 0.0f;
  ring->SetFillAmount(fill);
}

Constructor* RoadMoneyInteractor::constructor() {
  if (!mConstructor) mConstructor = GetNode().GetComponentInParent<Constructor>(true);
  return mConstructor.Get();
}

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

void RoadMoneyInteractor::Build(bool _animate) {
  // Once: the node lives on until the end of the frame, and a second build would create a second building.
  if (mBuilt) return;
  mBuilt = true;
  engine::Prefs::SetInt(moneyKey(), 0);
  if (Constructor* site = constructor()) site->Build(_animate);
  if (BuildingBase* building = parentBuilding()) building->RefreshConstructors();
  StopTicker();
  isInteracting = false;
  if (showArrow) {
    if (engine::SceneNode* a = arrow.Get()) engine::Tweens::Kill(*a);
  }
  GetWorld()->Destroy(GetNode());
}

bool RoadMoneyInteractor::IsPlayerCollider(const engine::Collider& other) {
  const Player* player = Lazy::player.Get();
  return player != nullptr && other.GetNode().IsChildOf(player->GetNode());
}

void RoadMoneyInteractor::OnTriggerEnter(engine::Collider& other) {
  if (mBuilt) return;
  const InteractorType type = interactorType();
  if (type == InteractorType::Money) {
    if (!IsPlayerCollider(other)) return;
    _timer = 0.0f;
    currentTickDuration = tickDuration;
    return;
  }
  if (type == InteractorType::Loading || !other.CompareTag("Player")) return;
  const Constructor* site = constructor();
  if (site == nullptr || !site->available) return;
  isInteracting = true;
  StopTicker();
  ticker = StartRoutine(FillRoutine());
}

void RoadMoneyInteractor::OnTriggerExit(engine::Collider& other) {
  const InteractorType type = interactorType();
  if (type != InteractorType::Ticket && type != InteractorType::Rewarded) return;
  if (other.CompareTag("Player")) CancelInteraction();
}

void RoadMoneyInteractor::OnTriggerStay(engine::Collider& other) {
  // The checks run before the step's only wait, so they need no routine of their own.
  if (mBuilt || interactorType() != InteractorType::Money || !canInteract) return;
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
  const int r = required == 0 ? 1 : required;
  currentTickDuration = std::clamp(kFinishSeconds / static_cast<float>(r), kShortestInterval, kLongestInterval);
  if (!IsPlayerCollider(other) || stopTriggerStay) return;
  stopTriggerStay = true;
  PayDueTicks();
  if (!mBuilt) StartRoutine(ClearStopTriggerStay());
}

void RoadMoneyInteractor::PayDueTicks() {
  _timer += engine::Time::FixedDeltaTime();
  if (_timer < currentTickDuration) return;
  const auto n = static_cast<long long>(std::floor(_timer / currentTickDuration));
  const int required = requiredMoney();
  const long long due = static_cast<long long>(moneyForOneTick) * n;
  const int pay = static_cast<int>(std::clamp<long long>(due, 0, std::max(required, 0)));
  const int balance = CurrentGame::money();
  if (balance < pay) {
    ShakeConstructionSite(true, 1.5f, 0.1f);
    SetRequiredMoney(required - std::max(balance, 0));
    CurrentGame::SetMoney(0);
  } else {
    CurrentGame::SetMoney(balance - pay);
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

engine::Routine RoadMoneyInteractor::FillRoutine() {
  if (!isInteracting) co_return;
  co_await engine::Wait::Seconds(rewardedStartOffsetDuration);
  if (engine::ImageElement* ring = fillImage.Get()) {
    co_await engine::Wait::Tween(engine::UiTweens::Fill(*ring, 1.0f, rewardedDuration).SetEase(engine::Ease::Linear));
  } else {
    co_await engine::Wait::Seconds(rewardedDuration);
  }
  const int tickets = CurrentGame::ticket();
  if (tickets <= 0) co_return;
  CurrentGame::SetTicket(tickets - 1);
  Build(true);
  AudioManager::PlayAudioClip(kBuiltClip, false);
}

void RoadMoneyInteractor::CancelInteraction() {
  isInteracting = false;
  if (engine::ImageElement* ring = fillImage.Get()) {
    engine::Tweens::Kill(*ring);
    engine::UiTweens::Fill(*ring, 0.0f, kDrainSeconds).SetEase(engine::Ease::Linear);
  }
  StopTicker();
}

void RoadMoneyInteractor::RewardedVideoCallback(bool result) {
  if (!result) {
    CancelInteraction();
    return;
  }
  if (mBuilt) return;
  Build(true);
  AudioManager::PlayAudioClip(kBuiltClip, false);
}

void RoadMoneyInteractor::ShakeConstructionSite(bool shakeColor, float lifetime, float freq) {
  if (shakeRoutine.IsRunning()) return;
  shakeRoutine = StartRoutine(ShakeConstructionSiteRoutine(shakeColor, lifetime, freq));
}

engine::Routine RoadMoneyInteractor::ShakeConstructionSiteRoutine(bool shakeColor, float lifeTime, float freq) {
  const float f = freq;
  if (shakeColor) {
    if (engine::ImageElement* frame = _frame.Get()) Flash(*frame, f);
    if (engine::TextLabel* label = moneyText.Get()) Flash(*label, f);
  }
  GetWorld()->GetSystem<engine::Haptics>().Failure();
  if (engine::ImageElement* bg = _bg.Get()) Pulse(bg->GetNode(), 1.1f, 1.0f, f);
  if (engine::ImageElement* icon = _icon.Get()) Pulse(icon->GetNode(), 1.1f, 1.0f, f);
  if (engine::TextLabel* label = moneyText.Get()) Pulse(label->GetNode(), 1.05f, 1.0f, f);
  co_await engine::Wait::Seconds(lifeTime);
  shakeRoutine = {};
}

void RoadMoneyInteractor::StopTicker() {
  StopRoutine(ticker);
  ticker = {};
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
