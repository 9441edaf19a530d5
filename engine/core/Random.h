#pragma once
// The engine's one seedable random generator (xoshiro128**). The world reseeds it when it starts, so a run
// with a given seed is repeatable; game code that wants "any" randomness uses it too.
#include <cstdint>

#include <glm/vec3.hpp>

namespace engine {

class Random {
 public:
  static void Seed(std::uint64_t seed);
  static std::uint32_t NextUInt();
  // Uniform in [0, 1).
  static float Value();
  // Uniform in [min, max] for floats (max included, as game code expects of the platform) ...
  static float Range(float min, float max);
  // ... and in [min, max) for ints; returns min when max <= min.
  static int Range(int min, int max);
  static glm::vec3 InsideUnitSphere();
  static glm::vec3 OnUnitSphere();
};

}  // namespace engine
