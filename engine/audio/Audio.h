#pragma once
// engine/audio: sounds as the game logic sees them. The front end owns the samples and the output device;
// the engine decides what plays.
//
// - AudioClip: a named sound asset of a known length.
// - AudioSource: a component channel with volume, pitch, loop and mute; Play() on its main voice,
//   PlayOneShot() beside it.
// - AudioMixer: the world's playing voices (what the front end mixes), master volume and mute.
//
// Units: seconds of real (unscaled) time, volumes 0..1, pitch as a speed factor. Voices belong to the mixer
// and end with their source. Single-threaded.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"

namespace engine {

class TypeRegistry;

// Registers the clip asset and the source component.
void RegisterAudioTypes(TypeRegistry& types);

}  // namespace engine
