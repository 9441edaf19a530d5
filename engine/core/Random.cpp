/*
 * Produces random numbers from one shared four-word state. Floats, ints and vectors all draw on
 * NextUInt, so a draw shifts what later callers get, and a fixed seed repeats a run only for the
 * same calls in the same order.
 */
#include "engine/core/Random.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace engine {
namespace {
std::uint32_t gState[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x85A308D3u};

std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void Random::Seed(std::uint64_t seed) {
  std::uint64_t a = SplitMix(seed), b = SplitMix(seed);
  gState[0] = static_cast<std::uint32_t>(a);
  gState[1] = static_cast<std::uint32_t>(a >> 32);
  gState[2] = static_cast<std::uint32_t>(b);
  gState[3] = static_cast<std::uint32_t>(b >> 32);
  // From an all-zero state the xors and shifts would give zeros forever, so one bit is set.
  if ((gState[0] | gState[1] | gState[2] | gState[3]) == 0) gState[0] = 1;
}

std::uint32_t Random::NextUInt() {
  const std::uint32_t result = Rotl(gState[1] * 5, 7) * 9;
  const std::uint32_t t = gState[1] << 9;
  gState[2] ^= gState[0];
  gState[3] ^= gState[1];
  gState[1] ^= gState[2];
  gState[0] ^= gState[3];
  gState[2] ^= t;
  gState[3] = Rotl(gState[3], 11);
  return result;
}

// Keeps 24 bits, which a float holds exactly, so the largest result is 16777215/16777216 and not a
// rounded 1.
float Random::Value() { return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777216.0f); }

float Random::Range(float min, float max) {
  // 24 bits over [0, 1] inclusive.
  const float t = static_cast<float>(NextUInt() >> 8) * (1.0f / 16777215.0f);
  return min + (max - min) * t;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Scales the draw by the span and keeps the high half: for Range(0, 6) a draw of 2^31 gives 3
  // and the largest draw gives 5.
  return static_cast<int>(min + static_cast<std::int64_t>((std::uint64_t{NextUInt()} * span) >> 32));
}

glm::vec3 Random::InsideUnitSphere() {
  for (;;) {
    glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    // Dropping the points in the cube's corners keeps the density even; a call may take several
    // rounds of three draws.
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

glm::vec3 Random::OnUnitSphere() {
  for (;;) {
    glm::vec3 p = InsideUnitSphere();
    const float len = glm::length(p);
    if (len > 1e-4f) return p / len;
  }
}

}  // namespace engine
