#pragma once
// PointerRouter: decides what a mouse button or a finger on the screen does. A press on UI belongs to the
// UI: on a button it clicks when released over the same button (and only if the button is interactable by
// then); on any other graphic that catches points it does nothing, so panels shield the game. Anywhere else
// the first pointer down becomes the floating joystick: pressed where it went down, dragged as it moves,
// released when it lifts. Further fingers may tap buttons while the stick is held.
//
// Directions from keys or a game controller hold the stick while no pointer steers it; when they stop, the
// stick is released once (not every frame, so that nothing else feeding it is overridden).
// Screen points are pixels, origin at the lower left, y up (what engine/ui and engine/input use).
#include <array>
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace engine {
class VirtualJoystick;
}

namespace isles {

// What is under a screen point, as the UI hit test found it.
struct PointerHit {
  bool ui = false;                     // a UI graphic catches the point (and it is not the joystick's own area)
  engine::Ref<engine::Button> button;  // the button that would take the click, if any
};

class PointerRouter {
 public:
  using PointerId = std::int64_t;
  static constexpr int kMaxPointers = 10;

  // `stick` may be null (no joystick in the scene).
  void Down(PointerId id, engine::Vec2 point, const PointerHit& hit, engine::VirtualJoystick* stick);
  void Move(PointerId id, engine::Vec2 point, engine::VirtualJoystick* stick);
  // Returns true when the release clicked a button.
  bool Up(PointerId id, const PointerHit& hitAtRelease, engine::VirtualJoystick* stick);
  // Every pointer lifted at once (focus lost, the world changed); no click happens.
  void CancelAll(engine::VirtualJoystick* stick);

  // Keys or a stick this frame (zero when none is held); applied only while no pointer steers.
  void Hold(engine::Vec2 direction, engine::VirtualJoystick* stick);

  // A pointer is steering the joystick (the front end draws it then).
  bool Steering() const { return steering_.active; }

 private:
  struct Press {
    PointerId id = 0;
    bool active = false;
    engine::Ref<engine::Button> button;  // null: a press on a plain graphic
  };
  Press* FindPress(PointerId id);

  Press steering_;
  std::array<Press, kMaxPointers> uiPresses_{};
  bool holding_ = false;
};

// The direction of the held movement keys: W/Up +y, S/Down -y, D/Right +x, A/Left -x, normalised.
engine::Vec2 KeyDirection(bool up, bool down, bool left, bool right);
// A controller stick's axes (-1..1, y up) with a dead zone, rescaled so that movement starts from zero.
engine::Vec2 StickDirection(engine::Vec2 axes, float deadZone);

}  // namespace isles
