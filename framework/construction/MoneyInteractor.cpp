/*
 * Takes money from the player in accelerating ticks at a build site and builds the site once
 * nothing is due. The amount due is kept in the prefs store rather than in a field, and Load shows
 * it and settles a site that is already paid. Entering the trigger starts the routine, whose
 * payments pass through PayTicks to SetRequiredMoney, and that setter is what triggers the build.
 */
#include "framework/construction/MoneyInteractor.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/SceneNode.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/TextLabel.h"
#include "framework/construction/Constructor.h"
#include "game/player/Player.h"

namespace isles {

void MoneyInteractor::Load() {
  NameAfterSite("payin", "pay-in point");
  const int required = requiredMoney();
  if (engine::TextLabel* label = moneyText.Get()) label->text = std::to_string(required);
  if (required <= 0) Build(false);
}

int MoneyInteractor::requiredMoney() { return engine::Prefs::GetInt(moneyKey(), moneyAmount); }

void MoneyInteractor::SetRequiredMoney(int value) {
  if (engine::TextLabel* label = moneyText.Get()) label->text = std::to_string(value);
  // Stored before the build, which destroys this node. Callers must expect the point to be built
  // when this returns.
  engine::Prefs::SetInt(moneyKey(), value);
  if (value <= 0) Build(true);
}

Constructor* MoneyInteractor::constructor() { return FindSite(); }

void MoneyInteractor::Build(bool animate) {
  if (!BuildPaidSite(animate)) return;
  StopTicker();
  isInteracting = false;
  GetWorld()->Destroy(GetNode());
}

void MoneyInteractor::OnTriggerEnter(engine::Collider& other) {
  if (!OpenTo(other)) return;
  isInteracting = true;
  StopTicker();
  // The routine runs on the player, so that hiding this point's node does not cut a payment short.
  engine::Component* runner = other.GetNode().GetComponentInParent<Player>();
  if (runner == nullptr) runner = this;
  ticker = runner->StartRoutine(TickMoney());
  // Remembered because the routine has to be stopped on the component that started it.
  tickerRunner = runner;
}

void MoneyInteractor::OnTriggerExit(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  isInteracting = false;
  StopTicker();
}

// A routine running on the player does not end with this node, so it is stopped here.
void MoneyInteractor::OnDestroy() { StopTicker(); }

void MoneyInteractor::StopTicker() {
  if (engine::Component* runner = tickerRunner.Get()) runner->StopRoutine(ticker);
  ticker = {};
  tickerRunner.Reset();
}

int MoneyInteractor::DuePayment(long long ticks, int required) const {
  return DueAmount(ticks, moneyForOneTick, required);
}

engine::Routine MoneyInteractor::TickMoney() { return RunTickMoney(false); }

engine::Routine MoneyInteractor::RunTickMoney(bool whileMoving) {
  const engine::Ref<MoneyInteractor> self(this);
  // Bad content (a zero interval) would make the tick count infinite.
  const float startInterval = std::max(tickDuration, kShortestTick);
  float t = 0.0f;
  float d = startInterval;
  if (!isInteracting) co_return;
  co_await engine::Wait::EndOfFrame();
  // The weak handle is tested before any member is read, since the routine may run on another
  // component.
  while (self && !mBuilt) {
    if (whileMoving || PlayerAtRest()) {
      t += engine::Time::DeltaTime();
      d = std::max(d * kTickShrink, kShortestTick);
    } else {
      d = startInterval;
    }
    if (t >= d) {
      // After a first frame of 0.25 s the interval is 0.095 s: 2 ticks are paid and 0.06 s carries
      // over.
      const auto n = static_cast<long long>(std::floor(t / d));
      PayTicks(n, requiredMoney());
      t -= d * static_cast<float>(n);
      if (mBuilt) co_return;
    }
    if (!isInteracting) co_return;
    co_await engine::Wait::EndOfFrame();
  }
}

// With 10 required, 4 ticks at 3 each come to 12 and are capped at 10; a sufficient balance then
// brings the amount to 0 and the site is built.
void MoneyInteractor::PayTicks(long long ticks, int required) {
  const int paid = TakeFromBalance(DuePayment(ticks, required));
  ShowPaid(paid);
  SetRequiredMoney(required - paid);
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
