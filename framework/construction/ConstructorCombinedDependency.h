#pragma once
// ConstructorCombinedDependency: the prefs records first (each key present with an integer at least
// `value`), then the listed build sites (each built). ConstructorPrefsDependencyDefinition is also the record
// type of IconDependency.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/construction/DependencyBase.h"

namespace isles {

class ConstructorBase;

struct ConstructorPrefsDependencyDefinition {
  std::string key;  // a prefs key
  int value = 0;
};

class ConstructorCombinedDependency : public DependencyBase {
 public:
  std::vector<ConstructorPrefsDependencyDefinition> definitons;
  std::vector<engine::Ref<ConstructorBase>> constructors;

  bool Check() override;

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
