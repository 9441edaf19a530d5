#include "framework/construction/ConstructorDependency.h"

#include "engine/reflect/TypeRegistry.h"
#include "framework/construction/ConstructorBase.h"

namespace isles {

bool ConstructorDependency::Check() {
  // A site gone from the scene (a broken reference in scene data) cannot be built: it keeps this one hidden.
  for (auto& constructor : constructors) {
    const ConstructorBase* c = constructor.Get();
    if (c == nullptr || !c->isBuilt()) return false;
  }
  return true;
}

void ConstructorDependency::Register(engine::TypeRegistry& types) {
  types.ComponentClass<ConstructorDependency>("ConstructorDependency")
      .Base<DependencyBase>()
      .Field("constructors", &ConstructorDependency::constructors);
}

}  // namespace isles
