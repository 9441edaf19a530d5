/*
 * Adds a small rotation each frame, scaled by the frame time, and counts the frames, starting from
 * the stored count when there is a key.
 */
#include "app/runner/Turntable.h"

#include "engine/core/Math.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/TypeRegistry.h"

namespace isles {

void Turntable::Register(engine::TypeRegistry& types) {
  types.ComponentClass<Turntable>("Turntable")
      .Field("degreesPerSecond", &Turntable::degreesPerSecond)
      .Field("framesKey", &Turntable::framesKey);
}

void Turntable::Start() {
  if (!framesKey.empty()) frames_ = engine::Prefs::GetInt(framesKey, 0);
}

void Turntable::Update() {
  engine::SceneNode& node = GetNode();
  const float step = degreesPerSecond * engine::Time::DeltaTime();
  // Multiplying from the left turns the node about its parent's vertical axis, even if the node
  // itself is tilted. At 10 degrees per second and 60 frames per second a step is about 0.17
  // degrees.
  node.SetLocalRotation(engine::QuatFromEulerDegrees(engine::Vec3(0.0f, step, 0.0f)) * node.GetLocalRotation());
  ++frames_;
  if (!framesKey.empty()) engine::Prefs::SetInt(framesKey, frames_);
}

}  // namespace isles
