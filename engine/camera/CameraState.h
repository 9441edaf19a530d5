#pragma once
// What a camera shows: where it is, where it looks and its lens. Virtual cameras produce one each frame and
// the brain blends between two of them. Units: metres; field of view in degrees (vertical).
#include "engine/core/Math.h"

namespace engine {

struct LensSettings {
  float fieldOfView = 60.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;

  friend bool operator==(const LensSettings&, const LensSettings&) = default;
};

struct CameraState {
  Vec3 position{0.0f};
  Quat rotation = kIdentityRotation;
  LensSettings lens;
};

// `weight` 0 gives `from`, 1 gives `to`; positions and lenses move in a straight line, rotations the short way.
CameraState BlendStates(const CameraState& from, const CameraState& to, float weight);

}  // namespace engine
