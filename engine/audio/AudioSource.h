#pragma once
// AudioSource: a channel that plays clips. Play() starts `clip` from the beginning on the source's main voice
// (replacing what it played); PlayOneShot() adds a voice that plays a clip once beside it. Voices live in the
// world's AudioMixer and follow the source's volume, pitch and mute as they change; the main voice follows
// `loop` too. A voice lasts its clip's length divided by |pitch|, in real (unscaled) time; a looping main
// voice lasts until Stop().
//
// Stop() ends every voice of the source, one-shots included; so does disabling it or deactivating its node.
// A voice whose clip is gone (the asset was freed) ends at the next step.
// Playing a source that is not active and enabled logs a warning and plays nothing.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioMixer;
class TypeRegistry;

class AudioSource : public Component {
 public:
  static void Register(TypeRegistry& types);

  Ref<AudioClip> clip;
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // playback speed factor
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;  // play `clip` when enabled

  ~AudioSource() override;

  void Play();
  void Stop();
  void PlayOneShot(const Ref<AudioClip>& oneShot, float volumeScale = 1.0f);
  // Any voice of this source, one-shots included, is sounding.
  bool IsPlaying() const;
  // Seconds into the clip on the main voice; 0 when it is not playing.
  float GetTime() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioMixer;
  AudioMixer* Mixer();

  AudioMixer* mixer_ = nullptr;  // set while a voice may exist; the mixer outlives the world's components
};

}  // namespace engine
