#include "app/frontend/AudioOutput.h"

#include <SDL.h>

#include <filesystem>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace isles {

namespace {

SDL_AudioDeviceID OpenDevice() {
  SDL_AudioSpec want{};
  want.freq = AudioOutput::kOutputRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 512;
  return SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);  // SDL converts if the device differs
}

// SDL would try every audio driver in turn. On Linux, ALSA's library (used by the alsa and sndio drivers)
// prints its complaints to stderr when the machine has no sound card, so those are only tried when there is
// one; a driver that starts but opens no device makes way for the next. SDL_AUDIODRIVER still forces one.
SDL_AudioDeviceID StartAudio() {
  if (SDL_getenv("SDL_AUDIODRIVER") != nullptr) {
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
    return OpenDevice();
  }
  std::error_code ignored;
  const bool soundCards = std::filesystem::exists("/dev/snd", ignored);
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
    const char* name = SDL_GetAudioDriver(i);
    if (SDL_strcmp(name, "dummy") == 0 || SDL_strcmp(name, "disk") == 0) continue;
    if ((SDL_strcmp(name, "alsa") == 0 || SDL_strcmp(name, "sndio") == 0) && !soundCards) continue;
    SDL_SetHint(SDL_HINT_AUDIODRIVER, name);
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
    if (!started) continue;
    if (const SDL_AudioDeviceID device = OpenDevice(); device != 0) return device;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  SDL_SetError("no audio driver found a device");
  return 0;
}

}  // namespace

AudioOutput::AudioOutput() : mixer_(kOutputRate, SoundBank::kSampleRate) {
  inputs_.reserve(64);
  block_.resize(static_cast<std::size_t>(kOutputRate * kLeadSeconds * 2));
}

AudioOutput::~AudioOutput() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
}

bool AudioOutput::Open() {
  if (device_ == 0) device_ = StartAudio();
  if (device_ == 0) {
    engine::Log::Info("audio", std::string("no audio device, playing silently: ") + SDL_GetError());
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioOutput::SetPaused(bool paused) {
  if (device_ == 0 || paused == paused_) return;
  paused_ = paused;
  SDL_PauseAudioDevice(device_, paused ? 1 : 0);
  SDL_ClearQueuedAudio(device_);
}

void AudioOutput::Update(engine::World* world) {
  if (device_ == 0) return;
  bank_.Poll();
  inputs_.clear();
  // Voice ids are per world: a new world (or the same one restarted) starts the mixer afresh.
  const std::uint64_t frame = world != nullptr ? world->GetTime().frameCount : 0;
  if (world != lastWorld_ || frame < lastFrame_) mixer_.Reset();
  lastWorld_ = world;
  lastFrame_ = frame;
  if (world != nullptr && !paused_) {
    if (const auto* mixer = world->FindSystem<engine::AudioMixer>()) {
      for (const engine::AudioVoice& voice : mixer->Voices()) {
        const engine::AudioClip* clip = voice.clip.Get();
        if (clip == nullptr || inputs_.size() == inputs_.capacity()) continue;
        const std::string& name = clip->GetName().empty() ? clip->GetPath() : clip->GetName();
        inputs_.push_back({voice.id, &bank_.Find(name), mixer->EffectiveVolume(voice), mixer->EffectivePitch(voice),
                           mixer->IsLooping(voice), voice.position});
      }
    }
  }
  mixer_.SetVoices(inputs_);
  if (paused_) return;
  const std::size_t queued = SDL_GetQueuedAudioSize(device_) / sizeof(float);
  const std::size_t want = static_cast<std::size_t>(kOutputRate * kLeadSeconds);
  if (queued >= want) return;
  const int frames = static_cast<int>(std::min(want - queued, block_.size()));
  mixer_.Mix(block_.data(), frames);
  SDL_QueueAudio(device_, block_.data(), static_cast<Uint32>(frames * sizeof(float)));
}

}  // namespace isles
