/*
 * Translates SDL's key and button codes into engine keys with pure functions that hold no state.
 * Codes without a counterpart give nullopt, so callers must be ready for no key.
 */
#include "app/frontend/KeyMap.h"

#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

namespace isles {

std::optional<engine::Key> KeyFromScancode(int scancode) {
  using engine::Key;
  // The offset from A carries over, so D, three after A, becomes Key::A + 3. This needs the
  // engine's letters to be consecutive and in alphabetical order, as must be its digits 1..9 and
  // F1..F12 below.
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (scancode - SDL_SCANCODE_A));
  // SDL lists 1..9 then 0.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Digit1) + (scancode - SDL_SCANCODE_1));
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (scancode - SDL_SCANCODE_F1));
  switch (scancode) {
    case SDL_SCANCODE_0: return Key::Digit0;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_RETURN:
    // The keypad's Enter gives the same key as the main one, so the two cannot be told apart
    // afterwards.
    case SDL_SCANCODE_KP_ENTER: return Key::Enter;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftControl;
    case SDL_SCANCODE_RCTRL: return Key::RightControl;
    default: return std::nullopt;
  }
}

std::optional<engine::Key> KeyFromControllerButton(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_BACK:
    case SDL_CONTROLLER_BUTTON_B: return engine::Key::Escape;
    default: return std::nullopt;
  }
}

}  // namespace isles
