#pragma once
// AudioMixer: what one world is sounding — the list of playing voices the front end mixes, a master volume
// and a mute. Each frame, at the end of the frame, voices advance by the real frame time times |pitch|;
// finished ones leave the list (a voice started during a frame starts advancing the next frame). Voice ids
// are unique within the world, so the front end can match its channels to voices across frames.
// Made on first use by World::GetSystem<AudioMixer>().
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class AudioSource;
class World;

struct AudioVoice {
  std::uint32_t id = 0;
  AudioSource* source = nullptr;  // valid while the voice is listed: a source ends its voices when it goes
  Ref<AudioClip> clip;
  float volumeScale = 1.0f;
  float position = 0.0f;  // seconds into the clip
  bool oneShot = false;
  bool fresh = true;  // started this frame
};

class AudioMixer final : public WorldSystem {
 public:
  explicit AudioMixer(World& world) : world_(world) {}
  ~AudioMixer() override;
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  static AudioMixer& Current();

  void SetMasterVolume(float volume);  // clamped to 0..1
  float GetMasterVolume() const { return masterVolume_; }
  void SetMuted(bool muted) { muted_ = muted; }
  bool IsMuted() const { return muted_; }

  const std::vector<AudioVoice>& Voices() const { return voices_; }
  // What the front end applies: master volume x source volume x the voice's scale, 0 when muted.
  float EffectiveVolume(const AudioVoice& voice) const;
  float EffectivePitch(const AudioVoice& voice) const;
  bool IsLooping(const AudioVoice& voice) const;

  bool RunsAt(FrameStage stage) const override { return stage == FrameStage::FrameEnd; }
  void Step(FrameStage stage, float dt) override;
  void OnWorldEnding() override;

 private:
  friend class AudioSource;
  void StartMain(AudioSource& source);
  void StartOneShot(AudioSource& source, const Ref<AudioClip>& clip, float volumeScale);
  void StopAllOf(const AudioSource& source);
  bool IsPlaying(const AudioSource& source) const;
  const AudioVoice* MainVoiceOf(const AudioSource& source) const;
  bool Advance(AudioVoice& voice, float realDt) const;  // false once it has finished

  World& world_;
  std::vector<AudioVoice> voices_;
  std::uint32_t nextId_ = 1;
  float masterVolume_ = 1.0f;
  bool muted_ = false;
};

}  // namespace engine
