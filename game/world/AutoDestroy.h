#pragma once
// AutoDestroy: removes its node `timeToDestroy` seconds (scaled time) after it starts — for effects and
// floating texts that end on their own.
#include "engine/core/Component.h"

namespace engine {
class TypeRegistry;
}

namespace isles {

class AutoDestroy : public engine::Component {
 public:
  float timeToDestroy = 3.0f;

  void Start() override;

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
