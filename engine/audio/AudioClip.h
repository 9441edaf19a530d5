#pragma once
// AudioClip: a sound asset as the engine sees it — its name (the front end finds the samples by it, or by
// the asset's path) and its length. An asset: the world's resource cache owns it; sources keep Ref<AudioClip>.
#include "engine/reflect/Asset.h"

namespace engine {

class TypeRegistry;

class AudioClip : public Asset {
 public:
  static void Register(TypeRegistry& types);

  AudioClip() = default;
  AudioClip(std::string name, float lengthSeconds) : length(lengthSeconds) { SetName(std::move(name)); }

  float length = 0.0f;  // seconds at pitch 1

  float GetLength() const { return length; }
};

}  // namespace engine
