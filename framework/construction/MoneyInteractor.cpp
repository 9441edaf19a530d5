#include "framework/construction/MoneyInteractor.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/TextLabel.h"
#include "framework/construction/BuildingBase.h"
#include "framework/construction/Constructor.h"
#include "framework/core/CurrentGame.h"
#include "framework/core/Lazy.h"
#include "game/player/Player.h"

namespace isles {

void MoneyInteractor::Load() {
  if (Constructor* site = constructor()) {
    GetNode().SetName(site->GetNode().GetName() + "_interactor");
  } else {
    engine::Log::Warning("payin", "pay-in point '" + GetNode().GetName() + "' stands under no build site");
  }
  const int required = requiredMoney();
  if (engine::TextLabel* label = moneyText.Get()) label->text = std::to_string(required);
  if (required <= 0) Build(false);
}

const std::string& MoneyInteractor::moneyKey() {
  if (mMoneyKey.empty()) mMoneyKey = storageKey() + "_money";
  return mMoneyKey;
}

int MoneyInteractor::requiredMoney() { return engine::Prefs::GetInt(moneyKey(), moneyAmount); }

void MoneyInteractor::SetRequiredMoney(int value) {
  if (engine::TextLabel* label = moneyText.Get()) label->text = std::to_string(value);
  engine::Prefs::SetInt(moneyKey(), value);
  if (value <= 0) Build(true);
}

Constructor* MoneyInteractor::constructor() {
  if (!mConstructor) mConstructor = GetNode().GetComponentInParent<Constructor>(true);
  return mConstructor.Get();
}

void MoneyInteractor::Build(bool animate) {
  // Once: the node lives on until the end of the frame, and a second build would create a second building.
  if (mBuilt) return;
  mBuilt = true;
  engine::Prefs::SetInt(moneyKey(), 0);
  if (Constructor* site = constructor()) site->Build(animate);
  if (BuildingBase* building = parentBuilding()) building->RefreshConstructors();
  StopTicker();
  isInteracting = false;
  GetWorld()->Destroy(GetNode());
}

void MoneyInteractor::OnTriggerEnter(engine::Collider& other) {
  if (mBuilt || !other.CompareTag("Player")) return;
  const Constructor* site = constructor();
  if (site == nullptr || !site->available) return;
  isInteracting = true;
  StopTicker();
  // The routine runs on the player, so that hiding this point's node does not cut a payment short.
  engine::Component* runner = other.GetNode().GetComponentInParent<Player>();
  if (runner == nullptr) runner = this;
  ticker = runner->StartRoutine(TickMoney());
  tickerRunner = runner;
}

void MoneyInteractor::OnTriggerExit(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  isInteracting = false;
  StopTicker();
}

void MoneyInteractor::OnDestroy() { StopTicker(); }

void MoneyInteractor::StopTicker() {
  if (engine::Component* runner = tickerRunner.Get()) runner->StopRoutine(ticker);
  ticker = {};
  tickerRunner.Reset();
}

bool MoneyInteractor::PlayerAtRest() {
  const Player* player = Lazy::player.Get();
  if (player == nullptr) return true;
  const engine::VirtualJoystick* stick = player->joystick.Get();
  if (stick == nullptr) return true;
  const engine::Vec2 d = stick->Direction();
  return d.x * d.x + d.y * d.y < Player::kRestSquaredLength;
}

int MoneyInteractor::DuePayment(long long ticks, int required) const {
  const long long pay = static_cast<long long>(moneyForOneTick) * ticks;
  return static_cast<int>(std::clamp<long long>(pay, 0, std::max(required, 0)));
}

engine::Routine MoneyInteractor::TickMoney() {
  const engine::Ref<MoneyInteractor> self(this);
  // Bad content (a zero interval) would make the tick count infinite.
  const float startInterval = std::max(tickDuration, kShortestTick);
  float t = 0.0f;
  float d = startInterval;
  if (!isInteracting) co_return;
  co_await engine::Wait::EndOfFrame();
  while (self && !mBuilt) {
    if (PlayerAtRest()) {
      t += engine::Time::DeltaTime();
      d = std::max(d * kTickShrink, kShortestTick);
    } else {
      d = startInterval;
    }
    if (t >= d) {
      const auto n = static_cast<long long>(std::floor(t / d));
      const int required = requiredMoney();
      int pay = DuePayment(n, required);
      const int balance = CurrentGame::money();
      if (balance >= pay) {
        CurrentGame::SetMoney(balance - pay);
      } else {
        pay = std::max(balance, 0);
        CurrentGame::SetMoney(0);
      }
      SetRequiredMoney(required - pay);
      t -= d * static_cast<float>(n);
      if (mBuilt) co_return;
    }
    if (!isInteracting) co_return;
    co_await engine::Wait::EndOfFrame();
  }
}

void MoneyInteractor::Register(engine::TypeRegistry& types) {
  types.ComponentClass<MoneyInteractor>("MoneyInteractor")
      .Base<StorableBehaviour>()
      .Configurable()
      .Field("moneyAmount", &MoneyInteractor::moneyAmount)
      .Field("moneyText", &MoneyInteractor::moneyText)
      .Field("tickDuration", &MoneyInteractor::tickDuration)
      .Field("moneyForOneTick", &MoneyInteractor::moneyForOneTick)
      .Field("isInteracting", &MoneyInteractor::isInteracting);
}

}  // namespace isles
