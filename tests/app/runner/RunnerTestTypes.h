#pragma once
// Small components the runner tests' scenes use: a player that walks where the joystick points, a key
// counter and a button target, each leaving its count in the prefs store where a scenario can read it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class TypeRegistry;
}

namespace runner_test {

// Moves its node in the ground plane along the joystick's direction; never past x = wallX. Counts the
// frames it ends inside the box around `avoidCentre` (ground plane), where something solid would stand.
class StickWalker : public engine::Component {
 public:
  float speed = 4.0f;
  float wallX = 1e9f;
  engine::Vec3 avoidCentre{0.0f};
  engine::Vec3 avoidHalfSize{0.0f};
  int framesInAvoided = 0;
  void Update() override;
};

// Counts the frames in which `key` was pressed, under the prefs key "pressed_" + key.
class KeyCounter : public engine::Component {
 public:
  std::string key = "U";
  void Update() override;
};

// Press() adds one to the prefs value under `counterKey`.
class PressCounter : public engine::Component {
 public:
  std::string counterKey = "presses";
  void Press();
};

// Where it stands, for walk_to {"nearest": "Landmark"}.
class Landmark : public engine::Component {};

void RegisterRunnerTestTypes(engine::TypeRegistry& types);
void UseRunnerTestTypes();

}  // namespace runner_test
