/*
 * Static calls look up the one instance and forward to its member of the matching name, doing
 * nothing when there is none. The members drive three sources: one for effects, one for the loop
 * and one for music. Effects share a source, so the pitch one leaves behind is where the next
 * pitched one starts, until Update puts it back to 1.
 */
#include "game/ui/AudioManager.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Haptics.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/core/CurrentGame.h"

namespace isles {

engine::Ref<AudioManager> AudioManager::mInstance;

namespace {
const bool kResetRegistered = [] {
  // The bool exists only so that the lambda runs during static initialisation and registers the
  // reset of the static handle.
  engine::StaticReset::Register([] { AudioManager::mInstance.Reset(); });
  return true;
}();
}  // namespace

void AudioManager::Awake() {
  // A duplicate leaves before touching mInstance or the music, so the first instance stays in
  // charge.
  if (mInstance && mInstance.Get() != this) {
    GetWorld()->Destroy(GetNode());
    return;
  }
  mInstance = this;
  // Read once, because SetLoopLevelClass overwrites the source's volume; scaling from the current
  // value would compound with every call.
  if (const engine::AudioSource* loop = sourceLoop.Get()) loopVolume_ = loop->volume;
  SetMusicOnClass(CurrentGame::music());
}

void AudioManager::Update() {
  if (pitchTimer > 0.0f) {
    // The frame that takes the timer to zero or below falls through and resets the pitch at once.
    pitchTimer -= engine::Time::DeltaTime();
    if (pitchTimer > 0.0f) return;
  }
  if (engine::AudioSource* effects = source.Get()) effects->pitch = 1.0f;
}

void AudioManager::PlayAudioClipClass(int clipIndex, bool isPitched) {
  PlayOnce(clipIndex, isPitched, engine::HapticPattern::LightTap);
}

void AudioManager::PlayAudioClipRefusedClass(int clipIndex) {
  PlayOnce(clipIndex, false, engine::HapticPattern::Failure);
}

void AudioManager::PlayOnce(int clipIndex, bool isPitched, engine::HapticPattern haptic) {
  engine::AudioSource* effects = source.Get();
  if (effects == nullptr) {
    engine::Log::Warning("audio", "AudioManager has no effect channel");
    return;
  }
  engine::AudioClip* clip = ClipAt(clipIndex);
  // Returning here leaves pitch and timer as they were, so a bad index neither advances a series
  // nor gives a haptic.
  if (clip == nullptr) return;
  float pitch = 1.0f;
  if (isPitched) {
    // Starting from 1, three pitched effects in quick succession play at 1.04, 1.0816 and about
    // 1.125; each restarts the hold.
    pitch = effects->pitch * kPitchStep;
    pitchTimer = kPitchHoldSeconds;
  } else {
    // An unpitched effect ends the series, so the next pitched one starts again at 1.04.
    pitchTimer = 0.0f;
  }
  effects->pitch = pitch;
  effects->PlayOneShot(clip);
  GetWorld()->GetSystem<engine::Haptics>().Play(haptic);
}

void AudioManager::PlayAudioClipLoopClass(int clipIndex) {
  engine::AudioSource* loop = sourceLoop.Get();
  engine::AudioClip* clip = ClipAt(clipIndex);
  // A bad index leaves the loop that is already playing untouched.
  if (loop == nullptr || clip == nullptr) return;
  loop->clip = clip;
  loop->volume = loopVolume_;
  loop->pitch = 1.0f;
  loop->Play();
}

void AudioManager::SetLoopLevelClass(float volumeFactor, float pitch) {
  if (engine::AudioSource* loop = sourceLoop.Get()) {
    // With a scene volume of 0.5, a factor of 0.4 gives 0.2 and a factor of 3 is held to 0.5.
    loop->volume = loopVolume_ * std::clamp(volumeFactor, 0.0f, 1.0f);
    loop->pitch = pitch;
  }
}

void AudioManager::StopAudioClipLoopClass() {
  if (engine::AudioSource* loop = sourceLoop.Get()) loop->Stop();
}

void AudioManager::SetMusicOnClass(bool on) {
  // Only the mute flag changes; nothing here starts or stops the music.
  if (engine::AudioSource* music = sourceMusic.Get()) music->mute = !on;
}

void AudioManager::SetMusicOn(bool on) {
  if (AudioManager* manager = Instance()) manager->SetMusicOnClass(on);
}

void AudioManager::PlayAudioClip(int clipIndex, bool isPitched) {
  if (AudioManager* manager = Instance()) manager->PlayAudioClipClass(clipIndex, isPitched);
}

void AudioManager::PlayAudioClipRefused(int clipIndex) {
  if (AudioManager* manager = Instance()) manager->PlayAudioClipRefusedClass(clipIndex);
}

void AudioManager::PlayAudioClipLoop(int clipIndex) {
  if (AudioManager* manager = Instance()) manager->PlayAudioClipLoopClass(clipIndex);
}

void AudioManager::StopAudioClipLoop() {
  if (AudioManager* manager = Instance()) manager->StopAudioClipLoopClass();
}

void AudioManager::SetLoopLevel(float volumeFactor, float pitch) {
  if (AudioManager* manager = Instance()) manager->SetLoopLevelClass(volumeFactor, pitch);
}

engine::AudioClip* AudioManager::ClipAt(int clipIndex) const {
  engine::AudioClip* clip =
      clipIndex >= 0 && static_cast<std::size_t>(clipIndex) < clips.size() ? clips[clipIndex].Get() : nullptr;
  if (clip == nullptr) engine::Log::Warning("audio", "no audio clip at index " + std::to_string(clipIndex));
  return clip;
}

void AudioManager::Register(engine::TypeRegistry& types) {
  types.ComponentClass<AudioManager>("AudioManager")
      .Field("source", &AudioManager::source)
      .Field("sourceLoop", &AudioManager::sourceLoop)
      .Field("sourceMusic", &AudioManager::sourceMusic)
      .Field("clips", &AudioManager::clips);
}

}  // namespace isles
