/*
 * Holds the list of sounding voices and moves them forward once per frame. Sources add and erase
 * voices through the private calls, and each start sets the source's mixer_ pointer, which the
 * source then uses to stop and query its voices. Volume, pitch and loop are read from the source
 * at each call rather than copied into the voice.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Assert.h"
#include "engine/core/World.h"

namespace engine {

AudioMixer::~AudioMixer() { OnWorldEnding(); }

AudioMixer& AudioMixer::Current() {
  World* world = World::Current();
  ENGINE_ASSERT(world != nullptr, "audio used with no world alive");
  return world->GetSystem<AudioMixer>();
}

void AudioMixer::SetMasterVolume(float volume) { masterVolume_ = std::clamp(volume, 0.0f, 1.0f); }

float AudioMixer::EffectiveVolume(const AudioVoice& voice) const {
  if (muted_ || voice.source->mute) return 0.0f;
  // Master 0.5, source volume 0.8 and scale 1 give 0.4. The scale itself is not clamped here.
  return masterVolume_ * std::clamp(voice.source->volume, 0.0f, 1.0f) * voice.volumeScale;
}

float AudioMixer::EffectivePitch(const AudioVoice& voice) const { return voice.source->pitch; }

bool AudioMixer::IsLooping(const AudioVoice& voice) const { return !voice.oneShot && voice.source->loop; }

void AudioMixer::StartMain(AudioSource& source) {
  // Erases only the main voice, so the source's one-shots keep sounding. The replacement gets a
  // new id even when the clip is the same.
  std::erase_if(voices_, [&](const AudioVoice& v) { return v.source == &source && !v.oneShot; });
  voices_.push_back({nextId_++, &source, source.clip, 1.0f, 0.0f, false, true});
  source.mixer_ = this;
}

void AudioMixer::StartOneShot(AudioSource& source, const Ref<AudioClip>& clip, float volumeScale) {
  voices_.push_back({nextId_++, &source, clip, volumeScale, 0.0f, true, true});
  source.mixer_ = this;
}

void AudioMixer::StopAllOf(const AudioSource& source) {
  std::erase_if(voices_, [&](const AudioVoice& v) { return v.source == &source; });
}

bool AudioMixer::IsPlaying(const AudioSource& source) const {
  return std::any_of(voices_.begin(), voices_.end(), [&](const AudioVoice& v) { return v.source == &source; });
}

const AudioVoice* AudioMixer::MainVoiceOf(const AudioSource& source) const {
  for (const AudioVoice& v : voices_) {
    if (v.source == &source && !v.oneShot) return &v;
  }
  return nullptr;
}

void AudioMixer::Step(FrameStage stage, float dt) {
  // The dt passed in is not used: voices run on unscaled time, so changing the game's time scale
  // does not alter their progress.
  const float realDt = world_.GetTime().unscaledDeltaTime;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    AudioVoice& v = voices_[i];
    if (Advance(v, realDt)) {
      // Surviving voices slide down over finished ones in order; when nothing has been dropped
      // yet, the check avoids moving a voice onto itself.
      if (kept != i) voices_[kept] = std::move(v);
      ++kept;
    }
  }
  voices_.resize(kept);
}

bool AudioMixer::Advance(AudioVoice& v, float realDt) const {
  const AudioClip* clip = v.clip.Get();
  if (clip == nullptr) return false;
  // The first step only clears the mark, so position stays 0 until the next one.
  if (v.fresh) {  // the front end starts it this frame
    v.fresh = false;
    return true;
  }
  // A 2-second clip at pitch 2 or -2 ends after 1 real second; at pitch 0 the position stands
  // still.
  v.position += realDt * std::fabs(v.source->pitch);
  if (IsLooping(v)) {
    // The remainder carries the overshoot into the next round: 2.1 in a 2-second clip becomes 0.1.
    // A zero length is kept out because fmod would return NaN.
    if (clip->length > 0.0f) v.position = std::fmod(v.position, clip->length);
    return true;
  }
  return v.position < clip->length;
}

void AudioMixer::OnWorldEnding() {
  for (AudioVoice& v : voices_) v.source->mixer_ = nullptr;
  voices_.clear();
}

}  // namespace engine
