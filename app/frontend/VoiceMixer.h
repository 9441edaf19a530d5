#pragma once
// VoiceMixer: the sample maths of the audio output. It keeps a playhead per engine voice id and mixes the
// listed voices into mono output: each voice is resampled by linear interpolation at pitch × (sound rate /
// output rate), scaled by its volume, wrapped when it loops and dropped when a one-shot reaches its end.
// Volume changes glide over a few milliseconds instead of jumping (no clicks), and a voice that leaves the
// list fades out the same way before it goes. The sum is clamped to -1..1.
//
// SetVoices and Mix run on the thread that owns the mixer (the front end mixes on its main thread and queues
// the result, so no locking is needed). Storage is reserved up front: mixing allocates nothing.
#include <cstdint>
#include <vector>

namespace isles {

struct SoundSamples;

struct MixInput {
  std::uint32_t id = 0;
  const SoundSamples* sound = nullptr;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  float startSeconds = 0.0f;  // where a voice not seen before starts
};

class VoiceMixer {
 public:
  static constexpr float kRampSeconds = 0.005f;

  VoiceMixer(int outputRate, int soundRate);

  // The voices that should sound from now on (the engine's list for this frame).
  void SetVoices(const std::vector<MixInput>& voices);
  // Writes `frames` mono samples.
  void Mix(float* out, int frames);
  // Lets every voice fade out and forgets their ids (the ids of another world may mean other voices).
  void Reset();

  std::size_t VoiceCount() const { return voices_.size(); }
  // Seconds into its sound of a voice still mixed, or -1.
  double PositionOf(std::uint32_t id) const;

 private:
  struct Voice {
    std::uint32_t id;
    const SoundSamples* sound;
    double position;  // in source samples
    float gain;       // what is applied now
    float target;     // what the gain glides to
    float pitch;
    bool loop;
    bool listed;    // in the engine's list this frame
    bool finished;  // a one-shot that reached its end: silent until the engine lets it go too
  };

  int outputRate_;
  int soundRate_;
  float rampPerSample_;
  std::vector<Voice> voices_;
};

}  // namespace isles
