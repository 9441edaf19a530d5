#pragma once
// MusicLoop: the game's background music, synthesized once: 32 bars of a calm tune (a soft pad, a round
// bass, a plucked arpeggio and a bell melody over an eight-bar progression in C major) at a tempo whose beat
// is a whole number of samples. Every note is added round the loop, so a note still ringing at the end
// carries on at the start and the last sample flows into the first: the loop has no seam.
#include <vector>

namespace isles {

struct MusicLoop {
  static constexpr int kBars = 32;
  static constexpr int kBeatsPerBar = 4;
  static constexpr int kSamplesPerBeat = 27000;  // 98 beats a minute at 44100 Hz
  static constexpr int kSampleRate = 44100;

  // Mono samples, -1..1, kBars × kBeatsPerBar × kSamplesPerBeat of them.
  static std::vector<float> Render();
};

}  // namespace isles
