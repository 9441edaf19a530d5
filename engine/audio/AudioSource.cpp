/*
 * Turns a component's play and stop calls into requests to its world's AudioMixer, which holds the
 * voices. Starting a sound goes through Mixer(), which refuses a source that is not active and
 * enabled. Stopping and the queries go through mixer_ instead, and a null there counts as silence.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

AudioSource::~AudioSource() {
  if (mixer_ != nullptr) mixer_->StopAllOf(*this);
}

// Asks the world for the mixer rather than reading mixer_, which may still be null before the
// first voice. The enabled check comes first because GetWorld() is dereferenced below.
AudioMixer* AudioSource::Mixer() {
  if (!IsActiveAndEnabled()) {
    Log::Warning("audio",
                 "cannot play the audio source on '" + GetNode().GetName() + "': it is not active and enabled");
    return nullptr;
  }
  return &GetWorld()->GetSystem<AudioMixer>();
}

void AudioSource::Play() {
  // With no clip set, a voice already sounding is left running.
  if (!clip) return;
  if (AudioMixer* mixer = Mixer()) mixer->StartMain(*this);
}

void AudioSource::Stop() {
  if (mixer_ != nullptr) mixer_->StopAllOf(*this);
}

void AudioSource::PlayOneShot(const Ref<AudioClip>& oneShot, float volumeScale) {
  if (!oneShot) {
    Log::Warning("audio", "PlayOneShot on '" + GetNode().GetName() + "' was given no clip");
    return;
  }
  if (AudioMixer* mixer = Mixer()) mixer->StartOneShot(*this, oneShot, volumeScale);
}

bool AudioSource::IsPlaying() const { return mixer_ != nullptr && mixer_->IsPlaying(*this); }

float AudioSource::GetTime() const {
  // Looks at the main voice alone, so this gives 0 while IsPlaying() is true for a lone one-shot.
  const AudioVoice* voice = mixer_ != nullptr ? mixer_->MainVoiceOf(*this) : nullptr;
  return voice != nullptr ? voice->position : 0.0f;
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Register(TypeRegistry& types) {
  types.ComponentClass<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("mute", &AudioSource::mute)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop);
}

}  // namespace engine
