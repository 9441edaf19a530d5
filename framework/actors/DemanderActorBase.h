#pragma once
// DemanderActorBase / DemanderActor: markers on actor templates. At a transfer point with both a demand and a
// supply job, an actor carrying one is served as a taker: the point only gives it products. DemanderActor is
// the class placed in content.
#include "engine/core/Component.h"

namespace engine {
class TypeRegistry;
}

namespace isles {

class DemanderActorBase : public engine::Component {
 public:
  static void Register(engine::TypeRegistry& types);
};

class DemanderActor : public DemanderActorBase {
 public:
  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
