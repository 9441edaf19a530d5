#pragma once
// The rotation of a spin applied every frame, from Euler degrees that seldom change (a component's field):
// made again only when the degrees differ from the last call's.
#include "engine/core/Math.h"

namespace engine {

class EulerRotationCache {
 public:
  const Quat& For(const Vec3& degrees) {
    if (degrees != degrees_) {
      degrees_ = degrees;
      rotation_ = QuatFromEulerDegrees(degrees);
    }
    return rotation_;
  }

 private:
  Vec3 degrees_{0.0f};
  Quat rotation_ = kIdentityRotation;
};

}  // namespace engine
