#pragma once
// The engine's vector types are glm's. Units: metres, seconds, degrees where a field says so (Euler
// angles in the scene data), radians inside glm.
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Quat kIdentityRotation{1.0f, 0.0f, 0.0f, 0.0f};

// Rotation from Euler angles in degrees, applied z, then x, then y (the usual game-engine order).
Quat QuatFromEulerDegrees(const Vec3& degrees);
// Euler angles in degrees in [0, 360), the inverse of QuatFromEulerDegrees.
Vec3 EulerDegreesFromQuat(const Quat& rotation);
// A rotation that looks along `forward` (+z is forward) with `up` as close to up as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));

}  // namespace engine
