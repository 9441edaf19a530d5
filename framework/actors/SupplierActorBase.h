#pragma once
// SupplierActorBase / SupplierActor: markers on actor templates. At a transfer point with both a demand and a
// supply job, an actor carrying one is served as a giver: the point only takes its products. SupplierActor is
// the class placed in content.
#include "engine/core/Component.h"

namespace engine {
class TypeRegistry;
}

namespace isles {

class SupplierActorBase : public engine::Component {
 public:
  static void Register(engine::TypeRegistry& types);
};

class SupplierActor : public SupplierActorBase {
 public:
  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
