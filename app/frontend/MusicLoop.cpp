#include "app/frontend/MusicLoop.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>

namespace isles {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kRate = MusicLoop::kSampleRate;
constexpr double kBeat = MusicLoop::kSamplesPerBeat;

double Hz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

struct Partial {
  double ratio;  // of the note's frequency
  double gain;
  double tau;  // decay time constant, seconds; 0 holds
};

struct Voice {
  double attack;   // seconds
  double release;  // seconds of fade at the end
  std::initializer_list<Partial> partials;
};

// A pad holds, a pluck and a bell ring away, the bass is round: a few sine partials each, nothing buzzy.
const Voice kPad{0.7, 0.8, {{1.0, 1.0, 0.0}, {1.0015, 0.8, 0.0}, {2.0, 0.12, 0.0}}};
const Voice kBass{0.01, 0.15, {{1.0, 1.0, 0.9}, {2.0, 0.25, 0.4}}};
const Voice kPluck{0.004, 0.08, {{1.0, 1.0, 0.35}, {2.0, 0.3, 0.12}, {3.0, 0.1, 0.05}}};
const Voice kBell{0.01, 0.3, {{1.0, 1.0, 0.7}, {2.0, 0.3, 0.35}, {3.01, 0.12, 0.12}}};

class Loop {
 public:
  explicit Loop(std::size_t size) : out_(size, 0.0f) {}

  // Adds a note starting `beat` beats into the loop, lasting `beats`; samples past the end wrap to the start.
  void Note(const Voice& voice, double beat, double beats, int midi, double gain) {
    const std::size_t start = static_cast<std::size_t>(beat * kBeat);
    const std::size_t length = static_cast<std::size_t>(beats * kBeat);
    const double release = voice.release * kRate;
    const double attack = voice.attack * kRate;
    for (const Partial& p : voice.partials) {
      // A rotating phasor instead of a sine per sample: one multiply-add a sample, renormalised now and then.
      const double w = kTwoPi * Hz(midi) * p.ratio / kRate;
      const double c = std::cos(w), s = std::sin(w);
      const double fall = p.tau > 0.0 ? std::exp(-1.0 / (p.tau * kRate)) : 1.0;
      double re = 1.0, im = 0.0, decay = p.gain * gain;
      std::size_t at = start % out_.size();
      for (std::size_t i = 0; i < length; ++i) {
        const double left = static_cast<double>(length - i);
        const double envelope = std::min({1.0, static_cast<double>(i) / attack, left / release});
        out_[at] += static_cast<float>(im * decay * envelope);
        const double nextRe = re * c - im * s;
        im = re * s + im * c;
        re = nextRe;
        decay *= fall;
        if ((i & 1023u) == 1023u) {
          const double norm = 1.0 / std::sqrt(re * re + im * im);
          re *= norm;
          im *= norm;
        }
        if (++at == out_.size()) at = 0;
      }
    }
  }

  std::vector<float> Done(float peak) {
    float max = 0.0f;
    for (float v : out_) max = std::max(max, std::fabs(v));
    if (max > 0.0f)
      for (float& v : out_) v *= peak / max;
    return std::move(out_);
  }

 private:
  std::vector<float> out_;
};

struct Chord {
  int bass;
  int tones[4];
};

// C, Am7, Fmaj7, G6, Em7, Am, Dm7, G7: the last leads home into the first across the loop's end.
constexpr Chord kChords[8] = {
    {36, {60, 64, 67, 71}}, {45, {60, 64, 67, 69}}, {41, {57, 60, 64, 65}}, {43, {59, 62, 64, 67}},
    {40, {59, 62, 64, 67}}, {45, {57, 60, 64, 69}}, {38, {57, 60, 62, 65}}, {43, {59, 62, 65, 67}},
};

struct MelodyNote {
  double beat;  // within the eight bars
  double beats;
  int midi;
};

constexpr MelodyNote kTheme[] = {
    {0, 1.5, 76},  {1.5, 0.5, 79},  {2, 1, 76},     {3, 1, 74},  {4, 2, 72},  {6, 1, 69},
    {7, 1, 72},    {8, 1.5, 74},    {9.5, 0.5, 76}, {10, 2, 72}, {12, 3, 74}, {15, 1, 67},
    {16, 1.5, 76}, {17.5, 0.5, 79}, {18, 1, 81},    {19, 1, 79}, {20, 2, 76}, {22, 2, 72},
    {24, 1, 74},   {25, 1, 72},     {26, 2, 69},    {28, 2, 71}, {30, 2, 74},
};
// The answer: the same first half, then a falling line.
constexpr MelodyNote kAnswer[] = {
    {0, 1.5, 76},   {1.5, 0.5, 79}, {2, 1, 76},  {3, 1, 74},  {4, 2, 72},  {6, 1, 69},  {7, 1, 72},  {8, 1.5, 74},
    {9.5, 0.5, 76}, {10, 2, 72},    {12, 3, 74}, {15, 1, 67}, {16, 1, 79}, {17, 1, 76}, {18, 1, 74}, {19, 1, 72},
    {20, 3, 69},    {23, 1, 72},    {24, 2, 74}, {26, 2, 77}, {28, 3, 74}, {31, 1, 71},
};

}  // namespace

std::vector<float> MusicLoop::Render() {
  Loop loop(static_cast<std::size_t>(kBars) * kBeatsPerBar * kSamplesPerBeat);
  constexpr int kPhrase = 8;  // bars of the progression
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& chord = kChords[bar % kPhrase];
    const int section = bar / kPhrase;  // 0 calm, 1 theme, 2 answer, 3 calm with the theme's echo
    const double at = bar * kBeatsPerBar;
    for (int tone : chord.tones) loop.Note(kPad, at, kBeatsPerBar + 0.6, tone, 0.07);
    loop.Note(kBass, at, 2.0, chord.bass, 0.32);
    loop.Note(kBass, at + 2.5, 1.5, chord.bass + (bar % 2 == 0 ? 7 : 12), 0.2);
    // Eighths while the melody sings, quarters in the calm sections.
    const bool busy = section == 1 || section == 2;
    constexpr int kArp[8] = {0, 1, 2, 3, 2, 1, 2, 3};
    for (int step = 0; step < (busy ? 8 : 4); ++step) {
      const double beat = busy ? step * 0.5 : step;
      loop.Note(kPluck, at + beat, 1.6, chord.tones[kArp[busy ? step : step * 2]] + 12, busy ? 0.1 : 0.12);
    }
  }
  const auto sing = [&loop](const auto& melody, int fromBar, double gain) {
    for (const MelodyNote& n : melody)
      loop.Note(kBell, fromBar * kBeatsPerBar + n.beat, n.beats + 0.8, n.midi, gain);
  };
  sing(kTheme, 8, 0.2);
  sing(kAnswer, 16, 0.2);
  sing(kTheme, 24, 0.09);  // a softer echo before the loop comes round
  return loop.Done(0.6f);
}

}  // namespace isles
