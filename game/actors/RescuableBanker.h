#pragma once
// RescuableBanker: a rescuable banker (see RescuableBase for the rescue and its stored key). Once rescued
// the banker starts its house tour, at the touch and again one second after every later start. Sits next to
// the banker's BankerAI.
#include "engine/core/Ref.h"
#include "game/actors/RescuableBase.h"
#include "game/actors/WorkerType.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace isles {

class BankerAI;

class RescuableBanker : public RescuableBase {
 public:
  RescuableBanker() { joinedText = "+1 banker"; }

  engine::Ref<BankerAI> banker;          // taken at start
  WorkerType type = WorkerType::Banker;  // editor; not used

  // Starts the banker's tour.
  void ActivateBanker();

  static void Register(engine::TypeRegistry& types);

 protected:
  void TakeCharacter() override;
  void ActivateCharacter() override;
  void Join() override { ActivateBanker(); }
};

}  // namespace isles
