/*
 * Deposits a fixed amount into one pile, on a repeating timer or on a call to Deposit. Start
 * settles which pile is used, and Deposit checks the references again on each call, so a pile that
 * has since disappeared gives a warning instead of a deposit.
 */
#include "game/money/MoneyPileFeeder.h"

#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/money/MoneyStackerGeneric.h"
#include "game/money/MoneyStackerPerformance.h"

namespace isles {

void MoneyPileFeeder::Start() {
  // The own node is searched only when neither reference is set in the editor.
  if (!performancePile && !genericPile) {
    performancePile = GetNode().GetComponent<MoneyStackerPerformance>();
    if (!performancePile) genericPile = GetNode().GetComponent<MoneyStackerGeneric>();
  }
  // With a period of 0 no timer is made and `firstDelay` has no effect.
  if (period > 0.0f) InvokeRepeating([this] { Deposit(); }, firstDelay, period);
}

void MoneyPileFeeder::Deposit() {
  // If both references are set, this pile gets the money and the generic one gets none.
  if (MoneyStackerPerformance* pile = performancePile.Get()) {
    pile->AddMoney(amount);
  } else if (MoneyStackerGeneric* pile = genericPile.Get()) {
    pile->AddMoney(amount);
  } else {
    engine::Log::Warning("money", "money feeder '" + GetNode().GetName() + "' has no pile");
  }
}

void MoneyPileFeeder::Register(engine::TypeRegistry& types) {
  types.ComponentClass<MoneyPileFeeder>("MoneyPileFeeder")
      .Field("performancePile", &MoneyPileFeeder::performancePile)
      .Field("genericPile", &MoneyPileFeeder::genericPile)
      .Field("amount", &MoneyPileFeeder::amount)
      .Field("period", &MoneyPileFeeder::period)
      .Field("firstDelay", &MoneyPileFeeder::firstDelay)
      .Method("Deposit", &MoneyPileFeeder::Deposit);
}

}  // namespace isles
