#pragma once
// RideSound: how loud and how high the Segway's whirr plays at a speed. Standing it is silent; it swells
// over the first third of the top speed and rises in pitch all the way up, so speeding up and slowing down
// are heard. Pure, so the curve is tested without a world.
namespace isles {

struct RideSoundLevel {
  float volume = 0.0f;  // 0..1 of the loop channel's own volume
  float pitch = 1.0f;   // playback speed factor
};

RideSoundLevel RideSoundAt(float currentSpeed, float topSpeed);

}  // namespace isles
