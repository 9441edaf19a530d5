/*
 * Builds short sound effects as sample arrays from sines, pitch slides and filtered noise, and
 * finds them by clip name. Each recipe function mixes layers into a Synth of its own and ends with
 * Done, which sets the loudness and hands the samples over. The bank's constructor runs the
 * recipes in turn, leaves an empty entry for the tune and starts a thread that renders it; Poll or
 * WaitForMusic later moves the result into that entry. Find turns a name into a kind by keyword
 * and remembers a pointer into the bank's list.
 */
#include "app/frontend/SoundBank.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>

#include "app/frontend/MusicLoop.h"

namespace isles {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRate = static_cast<float>(SoundBank::kSampleRate);

// Mixes one mono clip of fixed length. Layers are summed, so they may overlap and pass 1 until
// Done scales them.
class Synth {
 public:
  explicit Synth(float seconds) : out_(static_cast<std::size_t>(seconds * kRate), 0.0f) {}

  // Adds f(t) for t in [start, start + length) seconds.
  void Add(float start, float length, const std::function<float(float)>& f) {
    // A start between two samples rounds down, so t can begin a hair below zero: 0.004 s is sample
    // 176.4, and sample 176 gets t = -0.000009.
    const std::size_t first = static_cast<std::size_t>(std::max(0.0f, start) * kRate);
    const std::size_t last = std::min(out_.size(), static_cast<std::size_t>((start + length) * kRate));
    for (std::size_t i = first; i < last; ++i) out_[i] += f(static_cast<float>(i) / kRate - start);
  }
  // Lowpassed noise with an exponential decay (`tau` seconds); `cutoff` in Hz.
  void Noise(float start, float length, float gain, float tau, float cutoff) {
    // One-pole lowpass: the share of the gap to the new value that is closed on each sample. At
    // 2200 Hz it is 1 - exp(-0.313) = 0.27; a lower cutoff gives a smaller share and a duller
    // sound.
    const float a = 1.0f - std::exp(-2.0f * kPi * cutoff / kRate);
    float state = 0.0f;
    // The filter carries its state from call to call, which works because Add visits the samples
    // in rising order, once each.
    Add(start, length, [&](float t) {
      state += a * (White() - state);
      return gain * state * std::exp(-t / tau);
    });
  }
  // Lowpassed noise over the whole clip, shaped by `envelope(t)`, whose filter has already run once round the
  // clip so that its state at the end flows into the start (the clip loops without a seam).
  void LoopedNoise(float gain, float cutoff, const std::function<float(float)>& envelope) {
    const float a = 1.0f - std::exp(-2.0f * kPi * cutoff / kRate);
    std::vector<float> noise(out_.size());
    for (float& n : noise) n = White();
    float state = 0.0f;
    for (int pass = 0; pass < 2; ++pass) {
      for (std::size_t i = 0; i < noise.size(); ++i) {
        state += a * (noise[i] - state);
        // The first pass only settles the filter. The envelope is applied outside it, so it too
        // must end the clip where it began.
        if (pass == 1) out_[i] += gain * state * envelope(static_cast<float>(i) / kRate);
      }
    }
  }
  // Steps a 64-bit linear congruential generator and keeps its top 24 bits, the better mixed ones,
  // which a float holds exactly. Dividing by 2^23 maps 0..16777215 to -1 up to just under 1. The
  // seed is fixed, so a recipe gives the same sound on each run.
  float White() {
    seed_ = seed_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<float>((seed_ >> 40) & 0xffffff) / 8388608.0f - 1.0f;
  }
  // Scales the clip so that its loudest sample reaches `peak`, which is why the gains in a recipe
  // matter only relative to each other. The buffer is moved out, so this must be the last call on
  // a Synth.
  SoundSamples Done(std::string kind, bool loopable, float peak = 0.8f) {
    float max = 0.0f;
    for (float s : out_) max = std::max(max, std::fabs(s));
    if (max > 0.0f)
      for (float& s : out_) s *= peak / max;
    if (!loopable) {  // a few milliseconds of fade so a cut-off tail never clicks
      const std::size_t fade = std::min<std::size_t>(out_.size(), 64);
      // Counts back from the end: i = 0 mutes the last sample and i = 63 keeps 63/64 of its own. A
      // looping clip skips this, since the dip would be heard at each repeat.
      for (std::size_t i = 0; i < fade; ++i) out_[out_.size() - 1 - i] *= static_cast<float>(i) / fade;
    }
    return {std::move(kind), std::move(out_), loopable};
  }

 private:
  std::vector<float> out_;
  std::uint64_t seed_ = 0x2545f4914f6cdd1dull;
};

float Decay(float t, float tau) { return std::exp(-t / tau); }
float Sine(float t, float hz) { return std::sin(2.0f * kPi * hz * t); }
// A sine whose frequency slides exponentially from `from` to `to` with time constant `tau`.
float Sweep(float t, float from, float to, float tau) {
  // The phase is the integral of the sliding frequency; multiplying the current frequency by t
  // would bend the pitch wrongly. From 150 to 70 Hz with tau 0.03, the pitch at 0.03 s is 70 + 80
  // / e = 99 Hz.
  const float phase = to * t + (from - to) * tau * (1.0f - std::exp(-t / tau));
  return std::sin(2.0f * kPi * phase);
}

SoundSamples Chop() {
  Synth s(0.25f);
  s.Add(0, 0.25f, [](float t) { return 0.9f * Sweep(t, 150.0f, 70.0f, 0.03f) * Decay(t, 0.03f); });
  s.Noise(0, 0.2f, 1.2f, 0.035f, 2200.0f);
  s.Add(0.004f, 0.2f, [](float t) { return 0.35f * Sine(t, 430.0f) * Decay(t, 0.05f); });
  return s.Done("chop", false);
}

SoundSamples Mine() {
  Synth s(0.4f);
  s.Noise(0, 0.05f, 1.0f, 0.006f, 9000.0f);
  for (float hz : {1870.0f, 2710.0f, 3990.0f})
    s.Add(0, 0.4f, [hz](float t) { return 0.22f * Sine(t, hz) * Decay(t, 0.09f); });
  s.Add(0, 0.2f, [](float t) { return 0.6f * Sweep(t, 180.0f, 90.0f, 0.02f) * Decay(t, 0.025f); });
  return s.Done("mine", false);
}

SoundSamples Stone() {
  Synth s(0.18f);
  s.Noise(0, 0.08f, 1.0f, 0.012f, 3500.0f);
  s.Add(0, 0.18f, [](float t) { return 0.4f * Sine(t, 920.0f) * Decay(t, 0.025f); });
  s.Add(0, 0.18f, [](float t) { return 0.3f * Sine(t, 1480.0f) * Decay(t, 0.015f); });
  return s.Done("stone", false, 0.6f);
}

SoundSamples Wood() {
  Synth s(0.16f);
  s.Add(0, 0.16f, [](float t) { return 0.6f * Sine(t, 340.0f) * Decay(t, 0.035f); });
  s.Add(0, 0.16f, [](float t) { return 0.3f * Sine(t, 690.0f) * Decay(t, 0.02f); });
  s.Noise(0, 0.05f, 0.5f, 0.008f, 2500.0f);
  return s.Done("wood", false, 0.6f);
}

SoundSamples Coin() {
  Synth s(0.45f);
  const float notes[2][2] = {{0.0f, 1568.0f}, {0.07f, 2093.0f}};
  for (const auto& n : notes) {
    const float hz = n[1];
    s.Add(n[0], 0.38f, [hz](float t) {
      return (0.6f * Sine(t, hz) + 0.2f * Sine(t, hz * 2.01f)) * Decay(t, 0.11f) * std::min(1.0f, t * 400.0f);
    });
  }
  return s.Done("coin", false, 0.55f);
}

SoundSamples Fanfare() {
  Synth s(1.0f);
  const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
  for (int i = 0; i < 4; ++i) {
    // The last note is held: it starts at 0.33 and lasts 0.6, ending at 0.93 inside the one-second
    // clip. The earlier ones last 0.2 but start 0.11 apart, so they overlap.
    const float hz = notes[i], length = i == 3 ? 0.6f : 0.2f, tau = i == 3 ? 0.25f : 0.08f;
    s.Add(0.11f * i, length, [=](float t) {
      const float tone = Sine(t, hz) + 0.3f * Sine(t, hz * 2.0f) + 0.15f * Sine(t, hz * 3.0f);
      return tone * Decay(t, tau) * std::min(1.0f, t * 300.0f);
    });
  }
  return s.Done("fanfare", false, 0.6f);
}

// A friendly "hey!" for a new crew member: a quick upward slide into a ringing major third.
SoundSamples Cheer() {
  Synth s(0.7f);
  s.Add(0, 0.18f, [](float t) {
    return 0.6f * Sweep(t, 440.0f, 660.0f, 0.05f) * Decay(t, 0.12f) * std::min(1.0f, t * 300.0f);
  });
  for (float hz : {880.0f, 1108.73f}) {
    s.Add(0.14f, 0.55f, [hz](float t) {
      return (0.5f * Sine(t, hz) + 0.15f * Sine(t, hz * 2.0f)) * Decay(t, 0.18f) * std::min(1.0f, t * 300.0f);
    });
  }
  return s.Done("cheer", false, 0.55f);
}

SoundSamples Footsteps() {
  Synth s(0.6f);
  // Half the clip apart, so the gap from the second step to the repeated first is the same 0.3 s.
  for (float at : {0.0f, 0.3f}) {
    s.Noise(at, 0.1f, 0.8f, 0.02f, 700.0f);
    s.Add(at, 0.1f, [](float t) { return 0.5f * Sine(t, 85.0f) * Decay(t, 0.025f); });
  }
  return s.Done("footsteps", true, 0.35f);
}

// The Segway's electric whirr: a soft low tone with weak overtones (no buzzy sawtooth edge) over a breath of
// lowpassed noise, swelling with the wheels' turn. Whole numbers of cycles in its second, and a noise filter
// already settled when the second begins, make it loop without a seam; the ride sets pitch and volume from
// its speed.
SoundSamples Motor() {
  Synth s(1.0f);
  s.Add(0, 1.0f, [](float t) {
    // A frequency with a fraction, such as 80.5 Hz, would end the second half a cycle off and
    // click at the loop point.
    const float tone = Sine(t, 160.0f) + 0.3f * Sine(t, 320.0f) + 0.08f * Sine(t, 480.0f) + 0.25f * Sine(t, 80.0f);
    return tone * (0.85f + 0.15f * Sine(t, 6.0f));
  });
  s.LoopedNoise(0.9f, 900.0f, [](float t) { return 0.7f + 0.3f * Sine(t, 6.0f); });
  return s.Done("motor", true, 0.3f);
}

SoundSamples Click() {
  Synth s(0.05f);
  s.Add(0, 0.05f, [](float t) { return Sine(t, 2100.0f) * Decay(t, 0.006f); });
  s.Noise(0, 0.01f, 0.3f, 0.002f, 8000.0f);
  return s.Done("click", false, 0.4f);
}

SoundSamples Pop() {
  Synth s(0.14f);
  s.Add(0, 0.14f,
        [](float t) { return Sweep(t, 280.0f, 950.0f, 0.03f) * Decay(t, 0.04f) * std::min(1.0f, t * 800.0f); });
  return s.Done("pop", false, 0.5f);
}

SoundSamples Chest() {
  Synth s(0.9f);
  s.Add(0, 0.35f, [](float t) {
    const float hz = 90.0f + 60.0f * t / 0.35f + 6.0f * Sine(t, 23.0f);
    // The half-sine window is zero at both ends of the 0.35 s, so the creak needs no separate
    // ramp.
    return 0.35f * std::sin(2.0f * kPi * hz * t) * std::sin(kPi * t / 0.35f);
  });
  const float sparkle[] = {2637.0f, 3136.0f, 3520.0f, 4186.0f};
  for (int i = 0; i < 4; ++i) {
    const float hz = sparkle[i];
    s.Add(0.35f + 0.08f * i, 0.3f, [hz](float t) { return 0.3f * Sine(t, hz) * Decay(t, 0.07f); });
  }
  return s.Done("chest", false, 0.55f);
}

// A ticket torn off (a short bright flick of noise), then three bell notes rising a major triad, each with
// a slightly detuned partner so it shimmers; brighter and longer than the coin, softer than the fanfare.
SoundSamples Ticket() {
  Synth s(0.9f);
  s.Noise(0, 0.04f, 0.5f, 0.008f, 7000.0f);
  const float notes[] = {1174.66f, 1479.98f, 1760.0f};
  for (int i = 0; i < 3; ++i) {
    const float hz = notes[i], tau = i == 2 ? 0.22f : 0.1f;
    s.Add(0.03f + 0.09f * i, 0.9f - 0.09f * i, [=](float t) {
      const float bell = Sine(t, hz) + 0.5f * Sine(t, hz * 1.003f) + 0.25f * Sine(t, hz * 2.76f) * Decay(t, 0.04f);
      return bell * Decay(t, tau) * std::min(1.0f, t * 500.0f);
    });
  }
  return s.Done("ticket", false, 0.55f);
}

SoundSamples Error() {
  Synth s(0.32f);
  for (int i = 0; i < 2; ++i) {
    const float hz = i == 0 ? 196.0f : 147.0f;
    s.Add(0.15f * i, 0.14f, [hz](float t) {
      const float square = Sine(t, hz) + Sine(t, 3 * hz) / 3.0f + Sine(t, 5 * hz) / 5.0f;
      // The tone has no decay, so its last 5 ms ramp down to zero to avoid a click.
      return square * std::min(1.0f, (0.14f - t) * 200.0f);
    });
  }
  return s.Done("error", false, 0.4f);
}

SoundSamples Blip() {
  Synth s(0.12f);
  s.Add(0, 0.12f, [](float t) { return Sine(t, 880.0f) * Decay(t, 0.03f); });
  return s.Done("blip", false, 0.4f);
}

static_assert(MusicLoop::kSampleRate == SoundBank::kSampleRate);

// Keyword, then kind. The first row found anywhere in the name wins, so order matters: "build"
// contains "ui" and must stay above it, and "chop_wood" is a chop because that row comes before
// "wood".
constexpr std::pair<const char*, const char*> kKeywords[] = {
    {"music", "music"},      {"song", "music"},      {"theme", "music"},     {"chop", "chop"},
    {"axe", "chop"},         {"tree", "chop"},       {"cut", "chop"},        {"mine", "mine"},
    {"pick", "mine"},        {"rock", "mine"},       {"hit", "mine"},        {"stone", "stone"},
    {"brick", "stone"},      {"log", "wood"},        {"plank", "wood"},      {"wood", "wood"},
    {"coin", "coin"},        {"money", "coin"},      {"cash", "coin"},       {"sell", "coin"},
    {"gold", "coin"},        {"build", "fanfare"},   {"fanfare", "fanfare"}, {"unlock", "fanfare"},
    {"complete", "fanfare"}, {"success", "fanfare"}, {"level", "fanfare"},   {"win", "fanfare"},
    {"step", "footsteps"},   {"walk", "footsteps"},  {"foot", "footsteps"},  {"run", "footsteps"},
    {"motor", "motor"},      {"segway", "motor"},    {"hum", "motor"},       {"engine", "motor"},
    {"ride", "motor"},       {"scooter", "motor"},   {"click", "click"},     {"button", "click"},
    {"tap", "click"},        {"ui", "click"},        {"pop", "pop"},         {"bubble", "pop"},
    {"spawn", "pop"},        {"appear", "pop"},      {"ticket", "ticket"},   {"voucher", "ticket"},
    {"chest", "chest"},      {"treasure", "chest"},  {"open", "chest"},      {"rescue", "cheer"},
    {"join", "cheer"},       {"cheer", "cheer"},     {"hooray", "cheer"},    {"error", "error"},
    {"fail", "error"},       {"deny", "error"},      {"wrong", "error"},     {"full", "error"},
};

}  // namespace

SoundBank::SoundBank() {
  sounds_.push_back(Chop());
  sounds_.push_back(Mine());
  sounds_.push_back(Stone());
  sounds_.push_back(Wood());
  sounds_.push_back(Coin());
  sounds_.push_back(Fanfare());
  sounds_.push_back(Cheer());
  sounds_.push_back(Footsteps());
  sounds_.push_back(Motor());
  sounds_.push_back(Click());
  sounds_.push_back(Pop());
  sounds_.push_back(Chest());
  sounds_.push_back(Ticket());
  sounds_.push_back(Error());
  sounds_.push_back({"music", {}, true});
  // Must stay last: Kind falls back to the final entry.
  sounds_.push_back(Blip());
  // The task captures nothing, so the thread touches no member and the list needs no lock.
  music_ = std::async(std::launch::async, [] { return MusicLoop::Render(); });
}

void SoundBank::Poll() {
  if (!music_.valid() || music_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  WaitForMusic();
}

void SoundBank::WaitForMusic() {
  if (!music_.valid()) return;
  // Waits if the thread is still busy. get() also empties the future, so a second call returns at
  // the check above.
  std::vector<float> samples = music_.get();
  for (SoundSamples& sound : sounds_) {
    // Filled in place, so a reference that Find gave out earlier now sees the samples. No lock
    // guards this, so nothing may be reading the entry at the same time.
    if (sound.kind == "music") sound.samples = std::move(samples);
  }
}

std::string_view SoundBank::KindForName(std::string_view clipName) {
  std::string lower(clipName);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  for (const auto& [keyword, kind] : kKeywords) {
    if (lower.find(keyword) != std::string::npos) return kind;
  }
  return "blip";
}

const SoundSamples& SoundBank::Kind(std::string_view kind) const {
  for (const SoundSamples& s : sounds_) {
    if (s.kind == kind) return s;
  }
  return sounds_.back();
}

const SoundSamples& SoundBank::Find(std::string_view clipName) {
  if (auto it = byName_.find(clipName); it != byName_.end()) return *it->second;
  const SoundSamples& sound = Kind(KindForName(clipName));
  // Remembers the address of the entry, not a copy; fallback results are remembered too.
  byName_.emplace(std::string(clipName), &sound);
  return sound;
}

}  // namespace isles
