#pragma once
// RescuableBanker: a banker standing somewhere in the world until the player walks up to it. The first touch
// by the player's collider rescues it for good: "<node name>_Rescued" is stored as 1, the banker becomes
// active, the node's trigger collider goes away and the banker starts its house tour. On every later start
// the rescued banker starts touring by itself one second after it starts.
//
// Sits on the banker's own node, next to its BankerAI and trigger collider. Node names of rescuable
// characters are their identity in the save, so they must be unique across the game.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/actors/WorkerType.h"

namespace engine {
class Collider;
class TypeRegistry;
}  // namespace engine

namespace isles {

class BankerAI;

class RescuableBanker : public engine::Component {
 public:
  static constexpr float kRejoinDelaySeconds = 1.0f;

  engine::Ref<BankerAI> banker;  // taken at start
  WorkerType type = WorkerType::Banker;  // editor; not used

  // The stored flag. Writing it, whatever the value, stores 1, activates the banker and removes the trigger.
  bool IsRescued() const;
  void SetIsRescued(bool value);

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  // Starts the banker's tour.
  void ActivateBanker();

  static void Register(engine::TypeRegistry& types);

 private:
  engine::Routine StartCR();
  std::string Key() const;
  void Activate();

  bool rescuedThisRun_ = false;
};

}  // namespace isles
