#pragma once
// AudioManager: plays every sound effect of the game by its index in `clips`, on one effect channel
// (`source`) and one loop channel (`sourceLoop`, footsteps and the Segway). A pitched effect plays 4 %
// higher than the one before it; two seconds after the last pitched effect the pitch falls back to 1, so
// quick series rise. Every effect also gives a light haptic tap.
//
// The music plays on its own looping channel (`sourceMusic`), muted while the music switch
// (CurrentGame::music) is off; the sound switch's master volume silences it with everything else.
//
// One instance for the run: the first one created is `Instance()`; a later one removes its own node. The
// class-wide forms do nothing while there is none. Clip indices the game uses: 0 walking (loop), 1 a site
// built or unlocked, 2 stone or brick handed over, 3 log or plank handed over, 5 money gained, 7 chest
// opens, 8 Segway ride (loop), 9 a ticket earned, 10 a character rescued, 11 a press refused (a price the
// player cannot pay); resource nodes name their own. A refusal buzzes the failure pattern instead of the tap.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/Haptics.h"

namespace engine {
class AudioSource;
class TypeRegistry;
}  // namespace engine

namespace isles {

class AudioManager : public engine::Component {
 public:
  static constexpr float kPitchStep = 1.04f;
  static constexpr float kPitchHoldSeconds = 2.0f;

  static engine::Ref<AudioManager> mInstance;
  static AudioManager* Instance() { return mInstance.Get(); }

  engine::Ref<engine::AudioSource> source;
  engine::Ref<engine::AudioSource> sourceLoop;
  engine::Ref<engine::AudioSource> sourceMusic;
  std::vector<engine::Ref<engine::AudioClip>> clips;
  float pitchTimer = 0.0f;  // seconds until the effect pitch falls back to 1

  void Awake() override;
  void Update() override;

  void PlayAudioClipClass(int clipIndex, bool isPitched);
  // At pitch 1, with the failure pattern in place of the light tap.
  void PlayAudioClipRefusedClass(int clipIndex);
  // Replaces what the loop channel played, at the channel's own volume and pitch 1.
  void PlayAudioClipLoopClass(int clipIndex);
  // Scales the loop channel's volume (0..1 of its own) and sets its pitch: the ride follows its speed.
  void SetLoopLevelClass(float volumeFactor, float pitch);
  void StopAudioClipLoopClass();
  void SetMusicOnClass(bool on);

  static void PlayAudioClip(int clipIndex, bool isPitched);
  static void PlayAudioClipRefused(int clipIndex);
  static void PlayAudioClipLoop(int clipIndex);
  static void StopAudioClipLoop();
  static void SetLoopLevel(float volumeFactor, float pitch);
  static void SetMusicOn(bool on);

  static void Register(engine::TypeRegistry& types);

 private:
  // Null, with a warning, when the index is outside the list or its clip is gone.
  engine::AudioClip* ClipAt(int clipIndex) const;
  void PlayOnce(int clipIndex, bool isPitched, engine::HapticPattern haptic);

  float loopVolume_ = 1.0f;  // the loop channel's volume as the scene set it
};

}  // namespace isles
