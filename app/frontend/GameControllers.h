#pragma once
// GameControllers: the first game controller plugged in — its left stick (and d-pad) as a direction, and
// rumble for the haptic patterns when the controller can rumble. Without a controller everything reads zero
// and rumbling does nothing.
#include "engine/core/Math.h"
#include "engine/input/Haptics.h"

union SDL_Event;
struct _SDL_GameController;

namespace isles {

class GameControllers {
 public:
  static constexpr float kDeadZone = 0.22f;

  GameControllers() = default;
  ~GameControllers();
  GameControllers(const GameControllers&) = delete;
  GameControllers& operator=(const GameControllers&) = delete;

  // Starts SDL's controller subsystem and opens a controller already attached.
  void Open();
  // Controllers arriving and leaving.
  void HandleEvent(const SDL_Event& event);

  bool Connected() const { return controller_ != nullptr; }
  // Left stick (or d-pad) as a direction in the unit disc, y up; zero inside the dead zone.
  engine::Vec2 Direction() const;
  void Rumble(engine::HapticPattern pattern);

 private:
  void OpenIndex(int index);
  void Close();

  _SDL_GameController* controller_ = nullptr;
  int instanceId_ = -1;
  bool started_ = false;
};

}  // namespace isles
