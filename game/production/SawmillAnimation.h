#pragma once
// SawmillAnimation: the optional show of a converter's machine — the saw spins while a product is cut, the
// log model grows in, slides 1.5 units back along its local z with sparks, and shrinks away. It sits on the
// converter's node, which calls onCraftStart / onCraftCompleted; the show is scaled by the converter's speed
// read once when it starts and lasts (conversionDuration + 0.1) / speed seconds. It assumes conversion times
// of at least 0.3 s (below that the slide has no duration). Angles in degrees; the saw turns by
// `sawRotateSpeed` every frame, not per second.
#include "engine/core/Component.h"
#include "engine/core/EulerRotationCache.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class SceneNode;
class TypeRegistry;
}  // namespace engine

namespace isles {

class SawmillAnimation : public engine::Component {
 public:
  static constexpr float kScaleDuration = 0.2f;
  static constexpr float kSlideDistance = 1.5f;

  // Editor fields.
  engine::Ref<engine::SceneNode> saw;
  engine::Ref<engine::SceneNode> log;
  engine::Ref<engine::SceneNode> sparks;
  engine::Vec3 sawRotateSpeed{0.0f};

  bool isActive = false;

  void Update() override;
  // Nothing while this node is inactive.
  void onCraftStart(float conversionDuration);
  void onCraftCompleted();

  static void Register(engine::TypeRegistry& types);

 private:
  engine::Routine AnimateLog(float conversionDuration);

  engine::EulerRotationCache sawSpin_;
};

}  // namespace isles
