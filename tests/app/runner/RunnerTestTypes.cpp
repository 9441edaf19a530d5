/*
 * Small components for the runner tests' scenes, plus their registration by name. The walker reads
 * the joystick and moves its node each frame. The counters have no result of their own: they read
 * a prefs value, add one and write it back, so a scenario sees the count through its prefs fields.
 */
#include "tests/app/runner/RunnerTestTypes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneNode.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Keyboard.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/TypeRegistry.h"

namespace runner_test {

void StickWalker::Update() {
  // The stick is looked up anew each frame; a world without one leaves the node where it is.
  const engine::VirtualJoystick* stick = GetNode().GetWorld()->FindComponent<engine::VirtualJoystick>();
  if (stick == nullptr) return;
  const engine::Vec2 d = stick->Direction();
  engine::Vec3 p = GetNode().GetPosition() + engine::Vec3(d.x, 0.0f, d.y) * speed * engine::Time::DeltaTime();
  // Clamped before the position is set, so the node does not pass the wall even for a frame.
  p.x = std::min(p.x, wallX);
  GetNode().SetPosition(p);
  // Strictly inside: with the default half size of zero no frame is counted.
  if (std::abs(p.x - avoidCentre.x) < avoidHalfSize.x && std::abs(p.z - avoidCentre.z) < avoidHalfSize.z)
    ++framesInAvoided;
}

void KeyCounter::Update() {
  // A name that is no known key gives an empty result, and nothing is counted.
  const std::optional<engine::Key> which = engine::KeyFromName(key);
  if (which && engine::Keyboard::Current().WasPressedThisFrame(*which))
    engine::Prefs::SetInt("pressed_" + key, engine::Prefs::GetInt("pressed_" + key, 0) + 1);
}

void PressCounter::Press() { engine::Prefs::SetInt(counterKey, engine::Prefs::GetInt(counterKey, 0) + 1); }

// The strings are the names scene files and button bindings use; renaming one breaks content that
// uses it.
void RegisterRunnerTestTypes(engine::TypeRegistry& types) {
  types.ComponentClass<StickWalker>("StickWalker")
      .Field("speed", &StickWalker::speed)
      .Field("wallX", &StickWalker::wallX)
      .Field("avoidCentre", &StickWalker::avoidCentre)
      .Field("avoidHalfSize", &StickWalker::avoidHalfSize);
  types.ComponentClass<KeyCounter>("KeyCounter").Field("key", &KeyCounter::key);
  types.ComponentClass<PressCounter>("PressCounter")
      .Field("counterKey", &PressCounter::counterKey)
      .Method("Press", &PressCounter::Press);
  types.ComponentClass<Landmark>("Landmark");
}

void UseRunnerTestTypes() { engine::TypeRegistry::Global().Use(&RegisterRunnerTestTypes); }

}  // namespace runner_test
