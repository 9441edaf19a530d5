#pragma once
// KeyMap: the engine's keys from SDL scancodes (the physical key: WASD stays where it is on any layout) and
// from game controller buttons.
#include <optional>

#include "engine/input/Keyboard.h"

namespace isles {

// `scancode` is an SDL_Scancode; none for keys the engine does not know.
std::optional<engine::Key> KeyFromScancode(int scancode);
// The key a game controller's button stands for (an SDL_GameControllerButton): its back button, and B (the
// usual "cancel"), are Escape, the game's back key; none for the others, which steer or do nothing.
std::optional<engine::Key> KeyFromControllerButton(int button);

}  // namespace isles
