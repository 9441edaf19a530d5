/*
 * Mixes a changing set of voices into one mono buffer. SetVoices matches the incoming list to
 * existing playheads by id and sets their target gains; Mix advances the playheads, glides the
 * gains and removes voices that have left the list and gone silent. Sounds are held by pointer, so
 * their samples must stay alive until the voice is removed, fade-out included.
 */
#include "app/frontend/VoiceMixer.h"

#include <algorithm>
#include <cmath>

#include "app/frontend/SoundBank.h"

namespace isles {
namespace {
constexpr std::uint32_t kOrphan = 0;  // engine voice ids start at 1
}  // namespace

// At 48000 samples per second the ramp is 1/240 per sample, so a full swing takes 240 samples.
VoiceMixer::VoiceMixer(int outputRate, int soundRate)
    : outputRate_(outputRate), soundRate_(soundRate), rampPerSample_(1.0f / (kRampSeconds * outputRate)) {
  // This capacity is also the voice limit, because SetVoices never grows past it.
  voices_.reserve(64);
}

void VoiceMixer::SetVoices(const std::vector<MixInput>& inputs) {
  for (Voice& v : voices_) v.listed = false;
  for (const MixInput& in : inputs) {
    if (in.sound == nullptr || in.sound->samples.empty() || in.id == kOrphan) continue;
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == in.id; });
    const float volume = std::max(0.0f, in.volume);
    if (it == voices_.end()) {
      if (voices_.size() == voices_.capacity()) continue;  // keep mixing allocation-free: drop the extra voice
      // Gain starts equal to the target, so a new voice enters at full volume without a fade-in.
      voices_.push_back({in.id, in.sound, std::max(0.0, double(in.startSeconds) * soundRate_), volume, volume,
                         in.pitch, in.loop, true, false});
      continue;
    }
    it->listed = true;
    it->sound = in.sound;
    it->target = volume;
    it->pitch = in.pitch;
    it->loop = in.loop;
  }
  for (Voice& v : voices_) {
    if (!v.listed) v.target = 0.0f;
  }
}

void VoiceMixer::Mix(float* out, int frames) {
  std::fill(out, out + frames, 0.0f);
  const double rateRatio = double(soundRate_) / outputRate_;
  for (Voice& v : voices_) {
    if (v.finished) continue;
    const std::vector<float>& s = v.sound->samples;
    const double length = static_cast<double>(s.size());
    // Pitch 2 with a 22050 Hz sound on a 44100 Hz output advances one source sample per frame.
    const double step = std::fabs(v.pitch) * rateRatio;
    for (int i = 0; i < frames; ++i) {
      if (v.position >= length) {
        if (!v.loop || length <= 0.0) {
          // The entry stays while listed, so its id still matches and the sound does not restart.
          v.finished = true;
          v.gain = v.target = 0.0f;
          break;
        }
        // Keeps the overshoot: position 100.5 in a 100-sample loop becomes 0.5.
        v.position = std::fmod(v.position, length);
      }
      const std::size_t i0 = static_cast<std::size_t>(v.position);
      const float frac = static_cast<float>(v.position - static_cast<double>(i0));
      // At the last sample a loop blends into its first, while a one-shot holds its value.
      const std::size_t i1 = i0 + 1 < s.size() ? i0 + 1 : (v.loop ? 0 : i0);
      const float sample = s[i0] + (s[i1] - s[i0]) * frac;
      // Glide by at most one ramp step; the small slack lets float error land exactly on the target.
      const float change = v.target - v.gain;
      v.gain =
          std::fabs(change) <= rampPerSample_ * 1.001f ? v.target : v.gain + std::copysign(rampPerSample_, change);
      out[i] += sample * v.gain;
      v.position += step;
    }
  }
  for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
  std::erase_if(voices_, [](const Voice& v) { return !v.listed && (v.finished || v.gain <= 0.0f); });
}

void VoiceMixer::Reset() {
  for (Voice& v : voices_) {
    // Id 0 matches no accepted input, so a reused id starts a new voice while the old one fades.
    v.id = kOrphan;
    v.listed = false;
    v.target = 0.0f;
  }
}

double VoiceMixer::PositionOf(std::uint32_t id) const {
  for (const Voice& v : voices_) {
    if (v.id == id) return v.position / soundRate_;
  }
  return -1.0;
}

}  // namespace isles
