#pragma once
// GameShop: the root building of the map. It puts itself in Lazy::gameShop when created, and tests every
// site of the map again 0.02 seconds after it starts, once the pay-in points present at start have loaded
// (and rebuilt what they had paid for).
#include "engine/routine/Routine.h"
#include "framework/construction/Shop.h"

namespace isles {

class GameShop : public Shop {
 public:
  static constexpr float kRefreshDelay = 0.02f;  // seconds after start

  void Awake() override;
  void Start() override;

  static void Register(engine::TypeRegistry& types);

 private:
  engine::Routine RefreshAfterStart();
};

}  // namespace isles
