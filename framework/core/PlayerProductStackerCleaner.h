#pragma once
// PlayerProductStackerCleaner: a trigger volume that empties the registered player's stack (Lazy::player)
// when the "Player"-tagged node leaves it.
#include "engine/core/Component.h"

namespace engine {
class Collider;
class TypeRegistry;
}  // namespace engine

namespace isles {

class PlayerProductStackerCleaner : public engine::Component {
 public:
  void OnTriggerExit(engine::Collider& other) override;

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
