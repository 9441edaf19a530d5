#pragma once
// PlayerProductContainerCleaner: a trigger volume that empties the stack of the "Player"-tagged node that
// leaves it.
#include "engine/core/Component.h"

namespace engine {
class Collider;
class TypeRegistry;
}  // namespace engine

namespace isles {

class PlayerProductContainerCleaner : public engine::Component {
 public:
  void OnTriggerExit(engine::Collider& other) override;

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
