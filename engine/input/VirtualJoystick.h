#pragma once
// VirtualJoystick: the on-screen stick. The front end feeds it a finger (Press at the touch point, Drag as it
// moves, Release when it lifts); keys, the scenario runner and the bot feed it a direction with Hold.
//
// The direction lies in the unit disc (so within [-1, 1]^2): the finger's offset from where it went down
// divided by `radius` (screen pixels), clamped to length 1; below `deadZone` it reads zero. Release() acts
// as if the finger were lifted: the direction reads zero, and a finger still on the screen moves nothing
// until it is pressed again.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class TypeRegistry;

class VirtualJoystick : public Component {
 public:
  static void Register(TypeRegistry& types);

  float radius = 100.0f;  // screen pixels of full deflection
  float deadZone = 0.0f;  // magnitudes below this read as zero

  // --- feeding --------------------------------------------------------------------------------------------
  void Press(const Vec2& screenPoint);
  void Drag(const Vec2& screenPoint);  // ignored while not pressed
  void Release();
  // A direction from keys or a script; a zero direction releases.
  void Hold(const Vec2& direction);

  // --- reading --------------------------------------------------------------------------------------------
  Vec2 Direction() const { return direction_; }
  float Horizontal() const { return direction_.x; }
  float Vertical() const { return direction_.y; }
  float Magnitude() const;
  bool IsPressed() const { return pressed_; }
  // Where the finger went down, and the handle's offset from there in pixels (for drawing).
  Vec2 PressOrigin() const { return origin_; }
  Vec2 HandleOffset() const { return direction_ * radius; }

  // --- the whole state, read and put back exactly (a replay restores what a recorded frame saw) -----------
  struct State {
    Vec2 direction{0.0f};
    Vec2 origin{0.0f};
    bool pressed = false;
    friend bool operator==(const State&, const State&) = default;
  };
  State GetState() const { return {direction_, origin_, pressed_}; }
  // A direction outside the unit disc (or not finite) is clamped as any fed direction is.
  void SetState(const State& state);

 private:
  void SetDirection(const Vec2& raw);

  Vec2 direction_{0.0f};
  Vec2 origin_{0.0f};
  bool pressed_ = false;
};

}  // namespace engine
