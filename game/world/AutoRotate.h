#pragma once
// AutoRotate: dresses a decoration. It may spin every frame by `rotateSpeed` degrees (about its own axes,
// or the world's when `isWorldSpace`) and may bob: up `bounceAmount` over `bounceDuration` (OutSine), down
// again (InSine), for as long as the node lives. One that does not spin gets a random whole-degree turn
// (0 to 359) about its up axis when it starts, so rows of decorations do not all face one way.
#include "engine/core/Component.h"
#include "engine/core/EulerRotationCache.h"
#include "engine/core/Math.h"

namespace engine {
class TypeRegistry;
}

namespace isles {

class AutoRotate : public engine::Component {
 public:
  bool isRotating = false;
  bool isWorldSpace = false;
  engine::Vec3 rotateSpeed{0.0f};  // degrees per frame
  bool isBouncing = false;
  float bounceAmount = 0.0f;
  float bounceDuration = 0.0f;  // seconds, one rise or one fall

  void Start() override;
  void Update() override;

  static void Register(engine::TypeRegistry& types);

 private:
  void Rise();
  void Fall();

  engine::EulerRotationCache spin_;
};

}  // namespace isles
