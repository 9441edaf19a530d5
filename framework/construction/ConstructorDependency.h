#pragma once
// ConstructorDependency: satisfied when every listed build site is built (an empty list passes).
#include <vector>

#include "engine/core/Ref.h"
#include "framework/construction/DependencyBase.h"

namespace isles {

class ConstructorBase;

class ConstructorDependency : public DependencyBase {
 public:
  std::vector<engine::Ref<ConstructorBase>> constructors;

  bool Check() override;

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
