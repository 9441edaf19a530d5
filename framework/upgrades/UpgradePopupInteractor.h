#pragma once
// UpgradePopupInteractor: an upgrade zone. The player walking into its trigger volume opens the popup of
// the nearest Upgrader at or above it (found one frame after start); walking out closes it.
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

class UpgradePopupInteractor : public engine::Component {
 public:
  static constexpr const char* kPlayerTag = "Player";

  std::string resourcePath;
  bool disable = false;
  engine::Ref<Upgrader> upgrader;
  bool canOpen = true;  // false while this zone's popup is open

  void Start() override;
  virtual engine::Routine StartRoutineAfterFirstFrame();
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
