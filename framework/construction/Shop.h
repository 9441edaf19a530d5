#pragma once
// Shop: the framework's shop building; built live, it appears like a Building over a fixed 0.3 seconds.
#include "framework/construction/ShopBase.h"

namespace isles {

class Shop : public ShopBase {
 public:
  static constexpr float kAppearDuration = 0.3f;  // seconds

  void Animate() override;

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
