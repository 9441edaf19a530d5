#pragma once
// Turntable: turns its node about the vertical axis. The app's demo scene uses it; with `framesKey` set it
// counts the frames it has turned in the save, so a relaunch resumes the count, and the end-to-end scenarios
// can see which frames survived a crash.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class TypeRegistry;
}

namespace isles {

class Turntable : public engine::Component {
 public:
  static void Register(engine::TypeRegistry& types);

  float degreesPerSecond = 10.0f;
  std::string framesKey;  // empty: nothing is stored

  void Start() override;
  void Update() override;

  int FramesTurned() const { return frames_; }

 private:
  int frames_ = 0;
};

}  // namespace isles
