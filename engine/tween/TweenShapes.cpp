/*
 * Computes the offsets and rotations of the special tweens from progress alone. Shake and punch
 * share one path: Locate turns progress into a segment and an eased fraction, a waypoint function
 * gives the values at both ends of that segment, and the two are blended. Shake waypoints hash the
 * seed with the waypoint number, so a waypoint comes out the same on each call.
 */
#include "engine/tween/TweenShapes.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine::tween_shapes {
namespace {
constexpr float kTwoPi = 6.28318530717959f;

std::uint32_t Mix(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  return x;
}

// Keeps the top 24 bits, which a float holds exactly, so the result lies in [0, 1) and never
// rounds up to 1.
float Unit(std::uint32_t bits) { return static_cast<float>(bits >> 8) * (1.0f / 16777216.0f); }

// A direction uniform on the sphere, from two hashed numbers.
Vec3 Direction(std::uint32_t seed, std::uint32_t k) {
  const std::uint32_t a = Mix(seed ^ (k * 0x9E3779B9u));
  const std::uint32_t b = Mix(a + 0x632BE5ABu);
  const float z = 2.0f * Unit(a) - 1.0f;
  const float phi = kTwoPi * Unit(b);
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return Vec3(r * std::cos(phi), r * std::sin(phi), z);
}

// Turns `d` by `angle` radians towards a random direction (Rodrigues about an axis perpendicular to d).
Vec3 Tilt(const Vec3& d, float angle, const Vec3& random) {
  Vec3 axis = glm::cross(d, random);
  const float len = glm::length(axis);
  // A random vector nearly parallel to d gives no usable axis, and dividing by its length would
  // blow up.
  if (len < 1e-5f) return d;
  axis /= len;
  return d * std::cos(angle) + glm::cross(axis, d) * std::sin(angle);
}

Vec3 ShakeWaypoint(const Vec3& strength, int n, float randomness, bool fadeOut, ShakeMode mode, std::uint32_t seed,
                   int k) {
  if (k <= 0 || k >= n) return Vec3(0.0f);
  // With n = 4 the fade runs 1, 2/3, 1/3 for k = 1, 2, 3.
  const float fade = fadeOut ? static_cast<float>(n - k) / static_cast<float>(n - 1) : 1.0f;
  Vec3 d;
  if (mode == ShakeMode::FullRandom) {
    d = Direction(seed, static_cast<std::uint32_t>(k));
  } else {
    const Vec3 base = Direction(seed, 0);
    const std::uint32_t h = Mix(seed + static_cast<std::uint32_t>(k) * 0x85EBCA6Bu);
    const float angle = glm::radians(std::clamp(randomness, 0.0f, 180.0f)) * Unit(h);
    d = Tilt(base, angle, Direction(seed, static_cast<std::uint32_t>(k) + 0x10000u));
    // Even waypoints flip to the other side of the base line, so the value swings back and forth;
    // with randomness 0 it stays on that line.
    if (k % 2 == 0) d = -d;
  }
  return strength * d * fade;
}

Vec3 PunchWaypoint(const Vec3& punch, int n, float elasticity, int k) {
  if (k <= 0 || k >= n) return Vec3(0.0f);
  const float fade = static_cast<float>(n - k) / static_cast<float>(n - 1);
  if (k == 1) return punch;
  // With n = 4, elasticity 0.5 and punch 1, the waypoints are 1, -1/3, 1/3.
  return punch * fade * (k % 2 == 0 ? -std::clamp(elasticity, 0.0f, 1.0f) : 1.0f);
}

// Which segment `progress` falls in and how far into it (eased).
void Locate(int n, float progress, Ease ease, int& k, float& e) {
  const float s = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(n);
  // Progress 0.6 with n = 4 gives s = 2.4: segment 2, fraction 0.4. Progress 1 gives s = n, which
  // the min keeps in the last segment.
  k = std::min(n - 1, static_cast<int>(s));
  e = EvaluateEase(ease, s - static_cast<float>(k));
}
}  // namespace

int SegmentsFor(float vibrato, float duration) {
  const float n = std::max(0.0f, vibrato) * std::max(0.0f, duration);
  // At least 2, so that one waypoint lies between the ends and n - 1 is not zero. A NaN product
  // also gives 2, and the cap keeps the cast in range.
  return n >= 2.0f ? static_cast<int>(std::min(n, 1e6f)) : 2;
}

Vec3 ShakeOffset(const Vec3& strength, int segments, float randomness, bool fadeOut, ShakeMode mode,
                 std::uint32_t seed, float progress, Ease ease) {
  int k;
  float e;
  Locate(segments, progress, ease, k, e);
  const Vec3 a = ShakeWaypoint(strength, segments, randomness, fadeOut, mode, seed, k);
  const Vec3 b = ShakeWaypoint(strength, segments, randomness, fadeOut, mode, seed, k + 1);
  return a + (b - a) * e;
}

Vec3 PunchOffset(const Vec3& punch, int segments, float elasticity, float progress, Ease ease) {
  int k;
  float e;
  Locate(segments, progress, ease, k, e);
  const Vec3 a = PunchWaypoint(punch, segments, elasticity, k);
  const Vec3 b = PunchWaypoint(punch, segments, elasticity, k + 1);
  return a + (b - a) * e;
}

float JumpHop(float easedProgress, int jumps) {
  const float p = std::clamp(easedProgress, 0.0f, 1.0f);
  if (p >= 1.0f || jumps < 1) return 0.0f;
  const float s = p * static_cast<float>(jumps);
  // With 2 jumps, progress 0.25 gives u = 0.5, the peak; progress 0.5 gives u = 0, the landing
  // between hops.
  const float u = s - std::floor(s);
  return 4.0f * u * (1.0f - u);
}

Quat Slerp(const Quat& from, const Quat& to, float t) {
  Quat b = to;
  float cosTheta = glm::dot(from, b);
  if (cosTheta < 0.0f) {
    // q and -q are the same rotation; flipping one picks the shorter arc.
    b = -b;
    cosTheta = -cosTheta;
  }
  // Nearly equal rotations are blended linearly, because sin(theta) is too close to zero to divide
  // by.
  if (cosTheta > 0.9995f) return glm::normalize(from + (b - from) * t);
  const float theta = std::acos(std::min(cosTheta, 1.0f));
  const float s = std::sin(theta);
  return glm::normalize(from * (std::sin((1.0f - t) * theta) / s) + b * (std::sin(t * theta) / s));
}

}  // namespace engine::tween_shapes
