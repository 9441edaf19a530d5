#pragma once
// AudioOutput: the world's AudioMixer made audible. Each frame the engine's voices (clip, volume × master,
// pitch, loop) are handed to a VoiceMixer that mixes the synthesized sounds of the SoundBank, and enough
// samples are queued on an SDL audio device to stay a few frames ahead. Mixing happens on the main thread
// (SDL_QueueAudio), so nothing is shared with SDL's audio thread.
//
// Without an audio device the output stays silent: Open() returns false and every call does nothing.
#include <cstdint>
#include <vector>

#include "app/frontend/SoundBank.h"
#include "app/frontend/VoiceMixer.h"

namespace engine {
class World;
}

namespace isles {

class AudioOutput {
 public:
  static constexpr int kOutputRate = 48000;
  static constexpr double kLeadSeconds = 0.06;  // how far ahead of the device the queue is kept

  AudioOutput();
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  bool Open();
  bool IsOpen() const { return device_ != 0; }

  // Follows the world's voices and tops up the device's queue; `world` may be null (silence).
  void Update(engine::World* world);
  // Paused output drops what was queued, so that resuming starts with what plays then.
  void SetPaused(bool paused);

 private:
  SoundBank bank_;
  VoiceMixer mixer_;
  std::vector<MixInput> inputs_;
  std::vector<float> block_;
  std::uint32_t device_ = 0;
  const engine::World* lastWorld_ = nullptr;
  std::uint64_t lastFrame_ = 0;
  bool paused_ = false;
};

}  // namespace isles
