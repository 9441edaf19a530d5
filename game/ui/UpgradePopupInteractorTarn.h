#pragma once
// UpgradePopupInteractorTarn: the game's upgrade zone. Unlike the framework zone it does not open on entry:
// every physics step while the game player stands inside with the joystick at rest and input switched on,
// it opens the popup of the nearest Upgrader at or above it (found one frame after start). Walking through
// therefore never opens it; leaving closes it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class Routine;
class TypeRegistry;
}  // namespace engine

namespace isles {

class Upgrader;

class UpgradePopupInteractorTarn : public engine::Component {
 public:
  static constexpr const char* kPlayerTag = "Player";
  static constexpr float kRestSquaredLength = 1e-10f;

  std::string resourcePath;
  bool disable = false;
  engine::Ref<Upgrader> upgrader;
  bool canOpen = true;  // false while this zone's popup is open

  void Start() override;
  virtual engine::Routine StartRoutineAfterFirstFrame();
  virtual void OnTriggerExitHandler(engine::Collider& other);
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override { OnTriggerExitHandler(other); }

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
