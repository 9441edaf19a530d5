#pragma once
// One camera-facing sprite of an effect, in world space (a particle).
#include "engine/core/Math.h"

namespace isles {

struct Billboard {
  engine::Vec3 center{0.0f};
  float size = 1.0f;  // metres across
  engine::Vec4 color{1.0f};
  int sprite = 0;  // a SpriteAtlas id
};

}  // namespace isles
