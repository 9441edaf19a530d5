#pragma once
// Player: the framework's steered character. So far only its identity for the registry (Lazy::player);
// movement, the joystick and the carrying pose join this class.
#include "engine/core/Component.h"

namespace isles {

class Player : public engine::Component {
 public:
  // Present speed, 0 to the top speed; the carried stack leans by it.
  float currentSpeed = 0.0f;
};

}  // namespace isles
