#include "game/money/MoneyInteractorAlternativeAnimated.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneNode.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Haptics.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiTweens.h"
#include "framework/core/CurrentGame.h"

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

}  // namespace

void MoneyInteractorAlternativeAnimated::SetRequiredMoney(int value) {
  // The ring before the base may build and destroy the point.
  ShowFill(value);
  MoneyInteractor::SetRequiredMoney(value);
}

void MoneyInteractorAlternativeAnimated::Load() {
  MoneyInteractor::Load();
  ShowFill(requiredMoney());
}

void MoneyInteractorAlternativeAnimated::ShowFill(int required) {
  engine::ImageElement* ring = fillImage.Get();
  if (ring == nullptr) return;
  ring->SetFillAmount(moneyAmount > 0 ? static_cast<float>(moneyAmount - required) / moneyAmount : 1.0f);
}

engine::Routine MoneyInteractorAlternativeAnimated::TickMoney() {
  const engine::Ref<MoneyInteractorAlternativeAnimated> self(this);
  const float startInterval = std::max(tickDuration, kShortestTick);
  float t = 0.0f;
  float d = startInterval;
  if (!isInteracting) co_return;
  co_await engine::Wait::EndOfFrame();
  while (self && !mBuilt) {
    t += engine::Time::DeltaTime();
    d = std::max(d * kTickShrink, kShortestTick);
    if (t >= d) {
      const auto n = static_cast<long long>(std::floor(t / d));
      const int required = requiredMoney();
      const int pay = DuePayment(n, required);
      const int balance = std::max(CurrentGame::money(), 0);
      if (balance < pay) {
        ShakeConstructionSite(true, kShakeLifetime, kShakeFrequency);
        CurrentGame::SetMoney(0);
        SetRequiredMoney(required - balance);
      } else {
        CurrentGame::SetMoney(balance - pay);
        SetRequiredMoney(required - pay);
        GetWorld()->GetSystem<engine::Haptics>().LightTap();
      }
      t -= d * static_cast<float>(n);
      if (mBuilt) co_return;
    }
    if (!isInteracting) co_return;
    co_await engine::Wait::EndOfFrame();
  }
}

void MoneyInteractorAlternativeAnimated::ShakeConstructionSite(bool shakeColor, float lifetime, float freq) {
  if (shakeRoutine.IsRunning()) return;
  shakeRoutine = StartRoutine(ShakeConstructionSiteRoutine(shakeColor, lifetime, freq));
}

engine::Routine MoneyInteractorAlternativeAnimated::ShakeConstructionSiteRoutine(bool shakeColor, float lifeTime,
                                                                                  float freq) {
  const float f = freq;
  if (shakeColor) {
    if (engine::ImageElement* frame = _frame.Get()) Flash(*frame, f);
    if (engine::TextLabel* amount = inventoryAmountText.Get()) Flash(*amount, f);
  }
  GetWorld()->GetSystem<engine::Haptics>().Failure();
  if (engine::ImageElement* bg = _bg.Get()) Pulse(bg->GetNode(), 0.6f, 0.5f, f);
  if (engine::ImageElement* icon = _icon.Get()) Pulse(icon->GetNode(), 1.05f, 1.0f, f);
  if (engine::TextLabel* amount = inventoryAmountText.Get()) Pulse(amount->GetNode(), 1.05f, 1.0f, f);
  co_await engine::Wait::Seconds(lifeTime);
  shakeRoutine = {};
}

void MoneyInteractorAlternativeAnimated::Register(engine::TypeRegistry& types) {
  types.ComponentClass<MoneyInteractorAlternativeAnimated>("MoneyInteractorAlternativeAnimated")
      .Base<MoneyInteractor>()
      .Configurable()
      .Field("fillImage", &MoneyInteractorAlternativeAnimated::fillImage)
      .Field("_bg", &MoneyInteractorAlternativeAnimated::_bg)
      .Field("_icon", &MoneyInteractorAlternativeAnimated::_icon)
      .Field("_frame", &MoneyInteractorAlternativeAnimated::_frame)
      .Field("inventoryAmountText", &MoneyInteractorAlternativeAnimated::inventoryAmountText);
}

}  // namespace isles
