#pragma once
// ResolutionLimitter: caps the screen width when it starts. A screen wider than `_maxWidth` pixels is
// switched to `_maxWidth` wide, with the height that keeps its aspect (rounded down), as a full-screen
// window, and the new size is logged ("RESOLUTION set to: 720 : 1560"). Narrower screens are left alone.
#include "engine/core/Component.h"

namespace engine {
class TypeRegistry;
}

namespace isles {

class ResolutionLimitter : public engine::Component {
 public:
  int _maxWidth = 0;  // pixels; 0 or less means no cap

  void Start() override;

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
