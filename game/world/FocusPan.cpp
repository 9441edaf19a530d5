/*
 * Raises negative parts to zero, then trims them in turn until the excess over the cap is used up.
 */
#include "game/world/FocusPan.h"

#include <algorithm>

namespace isles {

PanTimes FitPan(PanTimes times, float cap) {
  times.delay = std::max(0.0f, times.delay);
  times.blend = std::max(0.0f, times.blend);
  times.wait = std::max(0.0f, times.wait);
  float over = times.Total() - std::max(0.0f, cap);
  if (over <= 0.0f) return times;
  const auto take = [&over](float& part, float weight) {
    const float cut = std::min(part, over / weight);
    part -= cut;
    over -= cut * weight;
  };
  take(times.wait, 1.0f);
  take(times.delay, 1.0f);
  // Blend counts twice in the total, so an excess of 1 second cuts 0.5 from it.
  take(times.blend, 2.0f);
  return times;
}

}  // namespace isles
