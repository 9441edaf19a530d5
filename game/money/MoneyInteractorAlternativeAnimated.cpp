/*
 * Adds a progress ring, a phone tap and a shaking sign to the framework's pay-in point. TickMoney
 * hands the payments to PayTicks, which moves money from the balance to the point and passes the
 * new remainder to SetRequiredMoney. That call redraws the ring before the base class handles the
 * value.
 */
#include "game/money/MoneyInteractorAlternativeAnimated.h"

#include <algorithm>

#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/input/Haptics.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/TextLabel.h"
#include "framework/core/CurrentGame.h"
#include "game/money/SignEffects.h"

namespace isles {

void MoneyInteractorAlternativeAnimated::SetRequiredMoney(int value) {
  // The ring before the base may build and destroy the point.
  ShowFill(value);
  MoneyInteractor::SetRequiredMoney(value);
}

void MoneyInteractorAlternativeAnimated::Load() {
  MoneyInteractor::Load();
  // The base loads first, since the ring is drawn from the remaining sum.
  ShowFill(requiredMoney());
}

void MoneyInteractorAlternativeAnimated::ShowFill(int required) {
  engine::ImageElement* ring = fillImage.Get();
  if (ring == nullptr) return;
  // With moneyAmount 200 and 50 still required the ring shows 150 / 200 = 0.75. The test also
  // keeps a price of 0 from dividing by zero.
  ring->SetFillAmount(moneyAmount > 0 ? static_cast<float>(moneyAmount - required) / moneyAmount : 1.0f);
}

engine::Routine MoneyInteractorAlternativeAnimated::TickMoney() { return RunTickMoney(true); }

void MoneyInteractorAlternativeAnimated::PayTicks(long long ticks, int required) {
  const int pay = DuePayment(ticks, required);
  // A negative balance counts as 0; otherwise the subtraction below would raise the remaining sum.
  const int balance = std::max(CurrentGame::money(), 0);
  if (balance < pay) {
    ShakeConstructionSite(true, kShakeLifetime, kShakeFrequency);
    CurrentGame::SetMoney(0);
    ShowPaid(balance);
    // With 30 in the balance, 50 due and 120 required, the 30 is taken and 90 stays required.
    SetRequiredMoney(required - balance);
  } else {
    CurrentGame::SetMoney(balance - pay);
    ShowPaid(pay);
    SetRequiredMoney(required - pay);
    GetWorld()->GetSystem<engine::Haptics>().LightTap();
  }
}

void MoneyInteractorAlternativeAnimated::ShakeConstructionSite(bool shakeColor, float lifetime, float freq) {
  if (shakeRoutine.IsRunning()) return;
  shakeRoutine = StartRoutine(ShakeConstructionSiteRoutine(shakeColor, lifetime, freq));
}

engine::Routine MoneyInteractorAlternativeAnimated::ShakeConstructionSiteRoutine(bool shakeColor, float lifeTime,
                                                                                 float freq) {
  SignEffects::ShakeParts parts;
  parts.frame = _frame.Get();
  parts.label = inventoryAmountText.Get();
  parts.bg = _bg.Get();
  parts.icon = _icon.Get();
  parts.bgHigh = 0.6f;
  parts.bgLow = 0.5f;
  parts.iconHigh = 1.05f;
  SignEffects::Shake(*GetWorld(), parts, shakeColor, freq);
  // Nothing moves in this wait. It keeps the handle running for `lifeTime`, which is what makes
  // ShakeConstructionSite refuse another shake.
  co_await engine::Wait::Seconds(lifeTime);
  shakeRoutine = {};
}

void MoneyInteractorAlternativeAnimated::Register(engine::TypeRegistry& types) {
  types.ComponentClass<MoneyInteractorAlternativeAnimated>("MoneyInteractorAlternativeAnimated")
      .Base<MoneyInteractor>()
      .Field("fillImage", &MoneyInteractorAlternativeAnimated::fillImage)
      .Field("_bg", &MoneyInteractorAlternativeAnimated::_bg)
      .Field("_icon", &MoneyInteractorAlternativeAnimated::_icon)
      .Field("_frame", &MoneyInteractorAlternativeAnimated::_frame)
      .Field("inventoryAmountText", &MoneyInteractorAlternativeAnimated::inventoryAmountText);
}

}  // namespace isles
