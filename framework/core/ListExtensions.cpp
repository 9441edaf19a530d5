#include "framework/core/ListExtensions.h"

namespace isles {

std::mt19937& ListExtensions::rng() {
  // Created once, on first use, and not reset between worlds: it carries no game state. Its seed is drawn
  // from the engine's generator rather than the device, so that a run with a given --seed repeats.
  static std::mt19937 generator{engine::Random::NextUInt()};
  return generator;
}

}  // namespace isles
