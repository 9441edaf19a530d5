#include "framework/core/ListExtensions.h"

namespace isles {

std::mt19937& ListExtensions::rng() {
  // Not reset between worlds: it carries no game state, only entropy.
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

}  // namespace isles
