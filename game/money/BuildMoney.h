#pragma once
// BuildMoney: the flying note of the HUD's note template (MainHud::buildMoneyPrefab). So far only the
// component the template carries; the note's flight (Animate) joins this class.
#include "engine/core/Component.h"

namespace engine {
class TypeRegistry;
}

namespace isles {

class BuildMoney : public engine::Component {
 public:
  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
