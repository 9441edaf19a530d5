/*
 * Tests saved integers against a list of minimum values; the first record that falls short ends
 * the test, and an empty list passes.
 */
#include "framework/construction/ConstructorPrefsDependency.h"

#include "engine/prefs/Prefs.h"
#include "engine/reflect/TypeRegistry.h"

namespace isles {

bool ConstructorPrefsDependency::Check() {
  for (const auto& d : definitons) {
    if (!engine::Prefs::HasKey(d.key) || engine::Prefs::GetInt(d.key, 0) < d.value) return false;
  }
  return true;
}

void ConstructorPrefsDependency::Register(engine::TypeRegistry& types) {
  // A type of its own, spelled differently from the record ConstructorCombinedDependency
  // registers, so the two names must stay distinct.
  types.RecordType<ConstructorPrefsDependencyDefiniton>("ConstructorPrefsDependencyDefiniton")
      .Field("key", &ConstructorPrefsDependencyDefiniton::key)
      .Field("value", &ConstructorPrefsDependencyDefiniton::value);
  types.ComponentClass<ConstructorPrefsDependency>("ConstructorPrefsDependency")
      .Base<DependencyBase>()
      .Field("definitons", &ConstructorPrefsDependency::definitons);
}

}  // namespace isles
