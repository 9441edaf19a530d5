#pragma once
// FocusPan: how long each part of a focus pan lasts. The camera leaves the player when the pan begins and is
// back after delay + blend there + wait + blend back; a pan longer than the cap leaves the player steering
// blind, so the wait gives way first, then the delay, then both blends alike.
namespace isles {

struct PanTimes {
  float delay = 0.0f;  // seconds the focus camera holds before the pan counts as started
  float blend = 0.0f;  // each way
  float wait = 0.0f;   // at the area

  float Total() const { return delay + 2.0f * blend + wait; }
};

// `times` with every part at least 0, shortened to a total of at most `cap` seconds (0 for a negative cap).
PanTimes FitPan(PanTimes times, float cap);

}  // namespace isles
