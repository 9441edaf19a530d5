#pragma once
// ConstructorPrefsDependency: satisfied when, for every record, the prefs store has `key` and its integer is
// at least `value`. A missing key fails even for value 0: the flag must have been set by a completed site.
#include <string>
#include <vector>

#include "framework/construction/DependencyBase.h"

namespace isles {

struct ConstructorPrefsDependencyDefiniton {
  std::string key;  // a prefs key
  int value = 0;
};

class ConstructorPrefsDependency : public DependencyBase {
 public:
  std::vector<ConstructorPrefsDependencyDefiniton> definitons;

  bool Check() override;

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
