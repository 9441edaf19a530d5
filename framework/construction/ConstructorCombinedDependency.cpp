/*
 * Combines two kinds of condition into one answer: integers saved in prefs and the built state of
 * other sites. Both lists must pass in full, and an empty list passes.
 */
#include "framework/construction/ConstructorCombinedDependency.h"

#include "engine/prefs/Prefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/construction/ConstructorBase.h"

namespace isles {

bool ConstructorCombinedDependency::Check() {
  for (const auto& d : definitons) {
    // HasKey is asked separately because the default of 0 would let a missing key pass for a value
    // of 0. With value 2, a stored 1 fails and a stored 2 passes.
    if (!engine::Prefs::HasKey(d.key) || engine::Prefs::GetInt(d.key, 0) < d.value) return false;
  }
  for (auto& constructor : constructors) {
    const ConstructorBase* c = constructor.Get();
    // An empty handle counts as a site not built.
    if (c == nullptr || !c->isBuilt()) return false;
  }
  return true;
}

void ConstructorCombinedDependency::Register(engine::TypeRegistry& types) {
  types.RecordType<ConstructorPrefsDependencyDefinition>("ConstructorPrefsDependencyDefinition")
      .Field("key", &ConstructorPrefsDependencyDefinition::key)
      .Field("value", &ConstructorPrefsDependencyDefinition::value);
  types.ComponentClass<ConstructorCombinedDependency>("ConstructorCombinedDependency")
      .Base<DependencyBase>()
      .Field("definitons", &ConstructorCombinedDependency::definitons)
      .Field("constructors", &ConstructorCombinedDependency::constructors);
}

}  // namespace isles
