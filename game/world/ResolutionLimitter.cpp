#include "game/world/ResolutionLimitter.h"

#include <cstdint>
#include <string>

#include "engine/camera/Screen.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace isles {

void ResolutionLimitter::Start() {
  const int width = engine::Screen::Width();
  const int height = engine::Screen::Height();
  // Without a cap the rule would ask for a 0 x 0 screen.
  if (_maxWidth <= 0 || width <= _maxWidth) return;
  // maxWidth / (width / height) rounded down, in whole numbers so that 1440 x 3120 gives exactly 1560.
  const int newHeight = static_cast<int>(static_cast<std::int64_t>(_maxWidth) * height / width);
  engine::Screen::SetResolution(_maxWidth, newHeight, engine::FullScreenMode::FullScreenWindow);
  engine::Log::Info("world", "RESOLUTION set to: " + std::to_string(_maxWidth) + " : " + std::to_string(newHeight));
}

void ResolutionLimitter::Register(engine::TypeRegistry& types) {
  types.ComponentClass<ResolutionLimitter>("ResolutionLimitter").Field("_maxWidth", &ResolutionLimitter::_maxWidth);
}

}  // namespace isles
