#pragma once
// ListExtensions: a random element of a list (the engine's seeded generator, so runs repeat with a seed)
// and an in-place Fisher-Yates shuffle with the class's own generator `rng`, seeded once, when first used,
// from the engine's generator (so that too repeats with the run's seed).
#include <random>
#include <utility>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Random.h"

namespace isles {

class ListExtensions {
 public:
  ListExtensions() = delete;

  // The list must not be empty.
  template <class T>
  static const T& GetRandom(const std::vector<T>& list) {
    ENGINE_ASSERT(!list.empty(), "GetRandom of an empty list");
    return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
  }

  template <class T>
  static void Shuffle(std::vector<T>& list) {
    std::size_t n = list.size();
    while (n > 1) {
      const std::size_t k = std::uniform_int_distribution<std::size_t>(0, n - 1)(rng());
      --n;
      std::swap(list[k], list[n]);
    }
  }

  static std::mt19937& rng();
};

}  // namespace isles
