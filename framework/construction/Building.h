#pragma once
// Building: the framework's ordinary building. Built live, it grows from scale 0 to 1 over `appearDuration`
// seconds with its behaviour and collision volumes off, then returns them to the flags recorded at Init.
#include "framework/construction/BuildingBase.h"

namespace isles {

class Building : public BuildingBase {
 public:
  float appearDuration = 0.3f;  // seconds

  void Animate() override;

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
