/*
 * Registers the audio classes with the type registry; length is the one clip field registered
 * here.
 */
#include "engine/audio/Audio.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void AudioClip::Register(TypeRegistry& types) {
  types.AssetClass<AudioClip>("AudioClip").Field("length", &AudioClip::length);
}

void RegisterAudioTypes(TypeRegistry& types) {
  AudioClip::Register(types);
  AudioSource::Register(types);
}

}  // namespace engine
