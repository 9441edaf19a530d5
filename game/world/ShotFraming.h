#pragma once
// ShotFraming: where a framing-follower camera at fixed angles must aim, and how far back it must stand, to
// show a set of places together below a band of HUD at the top of the screen. Pure geometry, in world metres
// and degrees, so the opening shot's framing can be tested without a scene.
#include <vector>

#include "engine/core/Math.h"

namespace isles {

struct ShotAngles {
  float pitch = 55.0f;               // degrees down
  float yaw = 180.0f;                // degrees; 180 looks along -z
  float fieldOfView = 40.0f;         // vertical, degrees
  float aspect = 0.5625f;            // width / height
  engine::Vec3 trackedOffset{0.0f};  // what the follower adds to its target's position
};

struct ShotLimits {
  float minDistance = 10.0f;
  float maxDistance = 40.0f;
  float edge = 0.85f;     // the places stay within this share of the half-screen from the centre
  float hudShare = 0.2f;  // the top share of the screen kept clear
};

struct ShotFrame {
  engine::Vec3 aim{0.0f};  // the follow target's position, at the height of the first place
  float distance = 0.0f;
};

// `places` must not be empty; the first is the one the camera belongs to (the player), whose height the aim
// takes. When the places do not fit even at the longest distance, that distance is used.
ShotFrame FrameShot(const std::vector<engine::Vec3>& places, const ShotAngles& angles, const ShotLimits& limits);

// Where `point` shows on the screen of the camera framing `frame`: x and y from -1 to 1 (left/bottom to
// right/top) when it is in view.
engine::Vec2 ShotScreenPoint(const ShotFrame& frame, const ShotAngles& angles, const engine::Vec3& point);

}  // namespace isles
