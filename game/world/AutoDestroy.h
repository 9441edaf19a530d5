#pragma once
// AutoDestroy: removes its node `timeToDestroy` seconds (scaled time) after it starts — for effects and
// floating texts that end on their own. Restart() puts the removal off to `timeToDestroy` from now (a
// floating text that keeps counting lives on).
#include "engine/core/Component.h"

namespace engine {
class TypeRegistry;
}

namespace isles {

class AutoDestroy : public engine::Component {
 public:
  float timeToDestroy = 3.0f;

  void Start() override;
  // Before Start nothing is counting yet, and nothing changes.
  void Restart();

  static void Register(engine::TypeRegistry& types);

 private:
  void Schedule();

  bool mCounting = false;
};

}  // namespace isles
