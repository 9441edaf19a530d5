#pragma once
// MoneyPileFeeder: puts money into a pile for the map — every `period` seconds (the first time after
// `firstDelay`), and whenever a scene event calls Deposit. The pile is `performancePile` or `genericPile`,
// else the first pile on the feeder's own node. `period` 0: only on events. Runs on scaled time.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeRegistry;
}

namespace isles {

class MoneyStackerGeneric;
class MoneyStackerPerformance;

class MoneyPileFeeder : public engine::Component {
 public:
  // Editor fields.
  engine::Ref<MoneyStackerPerformance> performancePile;
  engine::Ref<MoneyStackerGeneric> genericPile;
  int amount = 5;
  float period = 0.0f;
  float firstDelay = 0.0f;

  void Start() override;
  // `amount` into the pile; nothing (logged) without one.
  void Deposit();

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
