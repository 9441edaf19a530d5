#pragma once
// ToolSwing: swings a hand tool while it is shown — from raised, struck down to the hit, brought back up —
// so that the tool, and the trail on its head, draw the stroke. It turns its node about the node's own x
// axis, starting from the rotation the node has when it is created, and starts the stroke again each time
// the tool is shown. A tool put away costs nothing: inactive nodes get no Update.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class TypeRegistry;
}

namespace isles {

class ToolSwing : public engine::Component {
 public:
  float period = 0.75f;        // one stroke, raised to raised again (s); 0 or less holds the tool still
  float strikeAt = 0.5f;       // when the head lands, as a part of the period (0 … 1)
  float raisedAngle = -80.0f;  // degrees about x from the resting rotation at the top of the stroke
  float struckAngle = 30.0f;   // and where the head lands

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  // The angle `elapsed` seconds into the swing: a fast ease-in down to the strike, a slower ease back up,
  // repeating every period.
  float AngleAt(float elapsed) const;

  static void Register(engine::TypeRegistry& types);

 private:
  engine::Quat rest_ = engine::kIdentityRotation;
  float elapsed_ = 0.0f;
};

}  // namespace isles
