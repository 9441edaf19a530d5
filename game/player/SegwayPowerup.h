#pragma once
// SegwayPowerup: the Segway pick-up that spins on the current island. Walking onto it (with input on) slides
// in the Segway offer popup from the template at `resourcePath`; walking off slides it away. Accepting the
// offer hides this node; the game manager shows it again two seconds after the ride ends.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Collider;
class TypeRegistry;
}  // namespace engine

namespace isles {

class SegwayPowerup : public engine::Component {
 public:
  static constexpr float kTurnDegreesPerFrame = 2.0f;

  std::string resourcePath;  // the popup template
  bool disable = false;      // ignore the player

  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
