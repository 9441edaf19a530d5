#pragma once
// DependencyBase: a condition on a build site's node; the site is shown only while all of them pass.
#include "engine/core/Component.h"

namespace engine {
class TypeRegistry;
}

namespace isles {

class DependencyBase : public engine::Component {
 public:
  // True when satisfied.
  virtual bool Check() = 0;

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
