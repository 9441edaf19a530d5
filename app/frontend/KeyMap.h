#pragma once
// KeyMap: the engine's keys from SDL scancodes (the physical key: WASD stays where it is on any layout).
#include <optional>

#include "engine/input/Keyboard.h"

namespace isles {

// `scancode` is an SDL_Scancode; none for keys the engine does not know.
std::optional<engine::Key> KeyFromScancode(int scancode);

}  // namespace isles
