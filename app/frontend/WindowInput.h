#pragma once
// WindowInput: SDL's input events fed to the running world. Keys go to the world's Keyboard as they go down
// and up (repeats ignored), a game controller's back button as Escape (KeyFromControllerButton); the mouse's left button and fingers go through a PointerRouter (UI first, else
// the floating joystick); every frame the movement keys (WASD, arrows) or a controller's stick hold the
// joystick while no pointer steers it. Screen points are converted from window points to drawable pixels,
// y up.
#include "app/frontend/PointerRouter.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/VirtualJoystick.h"

union SDL_Event;

namespace engine {
class World;
}

namespace isles {

class Window;

class WindowInput {
 public:
  void HandleEvent(const SDL_Event& event, engine::World* world, const Window& window);
  // Before the frame is stepped: the held direction of keys or `controller` (zero when none).
  void BeginFrame(engine::World* world, engine::Vec2 controller);
  // Every key and pointer let go (focus lost).
  void ReleaseAll(engine::World* world);

  // The joystick being steered by a pointer, for drawing; null when none is.
  const engine::VirtualJoystick* SteeredStick() const;

 private:
  engine::VirtualJoystick* Stick(engine::World* world);
  PointerHit HitAt(engine::World* world, engine::Vec2 point) const;
  void Follow(engine::World* world);
  void Pointer(engine::World* world, PointerRouter::PointerId id, int kind, engine::Vec2 point);

  PointerRouter router_;
  engine::Ref<engine::VirtualJoystick> stick_;
  const engine::World* world_ = nullptr;
  bool mouseDown_ = false;
  int lookupCooldown_ = 0;
};

}  // namespace isles
