#pragma once
// ActivatorBase: a component on a build site's node that changes other nodes when the site is built. The
// site calls Prepare(false) when its building initialises it and Activate(true, animate) when it is built.
// No activator uses the animate flag; a missing list does nothing.
#include "engine/core/Component.h"

namespace engine {
class TypeRegistry;
}

namespace isles {

class ActivatorBase : public engine::Component {
 public:
  virtual void Activate(bool _state, bool _animate) = 0;
  virtual void Prepare(bool _state) = 0;

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
