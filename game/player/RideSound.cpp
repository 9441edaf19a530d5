#include "game/player/RideSound.h"

#include <algorithm>

namespace isles {

namespace {
constexpr float kSwellShare = 0.3f;  // of the top speed, where the whirr reaches its full loudness
constexpr float kRestPitch = 0.6f;
constexpr float kTopPitch = 1.2f;
}  // namespace

RideSoundLevel RideSoundAt(float currentSpeed, float topSpeed) {
  if (!(topSpeed > 0.0f) || !(currentSpeed > 0.0f)) return {0.0f, kRestPitch};
  const float share = std::min(currentSpeed / topSpeed, 1.0f);
  const float swell = std::min(share / kSwellShare, 1.0f);
  return {swell * (0.7f + 0.3f * share), kRestPitch + (kTopPitch - kRestPitch) * share};
}

}  // namespace isles
