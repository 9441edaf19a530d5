/*
 * Finds the aim and distance of a camera at fixed angles by trial: centre the places, project each
 * one to the screen, and step back while one falls outside the limits. The angles become three
 * axes and two half-angle tangents once, and both centring and projection work in those. The
 * public screen-point function uses the same projection as the fit test, so the two agree.
 */
#include "game/world/ShotFraming.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace isles {

namespace {

// From 16 m to a limit of 30 m takes 13 tries; all 40 together allow a growth of about seven
// times.
constexpr float kGrowth = 1.05f;  // distance factor per try while the places do not fit
constexpr int kTries = 40;

struct Basis {
  engine::Vec3 right, up, view;
  float tanV, tanH;
};

Basis BasisOf(const ShotAngles& angles) {
  const float yaw = glm::radians(angles.yaw);
  const float pitch = glm::radians(angles.pitch);
  const engine::Vec3 forward{std::sin(yaw), 0.0f, std::cos(yaw)};
  Basis b;
  b.right = {std::cos(yaw), 0.0f, -std::sin(yaw)};
  b.up = forward * std::sin(pitch) + engine::Vec3{0.0f, std::cos(pitch), 0.0f};
  b.view = forward * std::cos(pitch) - engine::Vec3{0.0f, std::sin(pitch), 0.0f};
  b.tanV = std::tan(glm::radians(angles.fieldOfView) * 0.5f);
  b.tanH = b.tanV * angles.aspect;
  return b;
}

engine::Vec2 Project(const Basis& b, const ShotFrame& frame, const ShotAngles& angles, const engine::Vec3& point) {
  const engine::Vec3 looked = frame.aim + angles.trackedOffset;
  const engine::Vec3 camera = looked - b.view * frame.distance;
  const engine::Vec3 rel = point - camera;
  // A point level with the camera or behind it would divide by zero or flip sides; the floor keeps
  // the divisor positive.
  const float depth = std::max(glm::dot(rel, b.view), 1e-4f);
  return {glm::dot(rel, b.right) / (depth * b.tanH), glm::dot(rel, b.up) / (depth * b.tanV)};
}

// The aim that puts the middle of the places' up-extent in the middle of the free part of the screen.
ShotFrame Centred(const Basis& b, const ShotAngles& angles, const std::vector<engine::Vec3>& places, float distance,
                  float hudShare) {
  const engine::Vec3& first = places.front();
  float minR = glm::dot(first, b.right), maxR = minR, minU = glm::dot(first, b.up), maxU = minU;
  for (const engine::Vec3& p : places) {
    minR = std::min(minR, glm::dot(p, b.right));
    maxR = std::max(maxR, glm::dot(p, b.right));
    minU = std::min(minU, glm::dot(p, b.up));
    maxU = std::max(maxU, glm::dot(p, b.up));
  }
  // The free part of the screen runs from -1 to 1 - 2 * hudShare, so its middle is at -hudShare.
  // Raising the aim by that share of the half-height at this distance puts the places' middle
  // there.
  const float aimUp = (minU + maxU) * 0.5f + distance * b.tanV * hudShare - glm::dot(angles.trackedOffset, b.up);
  // The aim stands on the first place's level: its up-coordinate splits into ground and height parts.
  const float upY = b.up.y;
  // This is the length of the up axis along the ground; the floor avoids dividing by zero for a
  // level camera, whose up axis is vertical.
  const float alongGround = std::sqrt(std::max(1.0f - upY * upY, 1e-6f));
  const engine::Vec3 ground = engine::Vec3{b.up.x, 0.0f, b.up.z} / alongGround;
  // Solves up · aim = aimUp with the height fixed at first.y. The right axis is horizontal and
  // square to this direction, so the sideways centring is not disturbed.
  const float forward = (aimUp - upY * first.y) / alongGround;
  engine::Vec3 aim = b.right * ((minR + maxR) * 0.5f) + ground * forward;
  aim.y = first.y;
  return {aim, distance};
}

bool Fits(const Basis& b, const ShotFrame& frame, const ShotAngles& angles, const ShotLimits& limits,
          const std::vector<engine::Vec3>& places) {
  // The screen is 2 high in these units: a hudShare of 0.2 gives a top of 0.6, and with an edge of
  // 0.8 places may reach 0.48.
  const float top = 1.0f - 2.0f * limits.hudShare;
  for (const engine::Vec3& p : places) {
    const engine::Vec2 s = Project(b, frame, angles, p);
    if (std::abs(s.x) > limits.edge || s.y < -limits.edge || s.y > top * limits.edge) return false;
  }
  return true;
}

}  // namespace

ShotFrame FrameShot(const std::vector<engine::Vec3>& places, const ShotAngles& angles, const ShotLimits& limits) {
  const Basis b = BasisOf(angles);
  const float shortest = std::max(limits.minDistance, 0.1f);
  const float longest = std::max(limits.maxDistance, shortest);
  float distance = shortest;
  ShotFrame frame = Centred(b, angles, places, distance, limits.hudShare);
  for (int i = 0; i < kTries && !Fits(b, frame, angles, limits, places) && distance < longest; ++i) {
    distance = std::min(distance * kGrowth, longest);
    // The HUD shift grows with the distance, so the aim must be worked out again at each step.
    frame = Centred(b, angles, places, distance, limits.hudShare);
  }
  return frame;
}

engine::Vec2 ShotScreenPoint(const ShotFrame& frame, const ShotAngles& angles, const engine::Vec3& point) {
  return Project(BasisOf(angles), frame, angles, point);
}

}  // namespace isles
