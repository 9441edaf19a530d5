/*
 * Keeps at most one SDL controller open and turns it into a movement vector and rumble. Open has
 * to start the subsystem before HandleEvent reacts to anything. From then on device events fill or
 * empty that single slot, which Direction and Rumble test before they touch the handle.
 */
#include "app/frontend/GameControllers.h"

#include <SDL.h>

#include "app/frontend/PointerRouter.h"

namespace isles {

GameControllers::~GameControllers() { Close(); }

void GameControllers::Open() {
  // HandleEvent calls this again after an unplug, so started_ keeps the subsystem from being
  // initialised a second time.
  if (!started_) started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!started_) return;
  for (int i = 0; i < SDL_NumJoysticks() && controller_ == nullptr; ++i) OpenIndex(i);
}

void GameControllers::OpenIndex(int index) {
  if (!SDL_IsGameController(index)) return;
  controller_ = SDL_GameControllerOpen(index);
  if (controller_ != nullptr) instanceId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_));
}

void GameControllers::Close() {
  if (controller_ != nullptr) SDL_GameControllerClose(controller_);
  controller_ = nullptr;
  instanceId_ = -1;
}

void GameControllers::HandleEvent(const SDL_Event& event) {
  if (!started_) return;
  // SDL puts a device index in `which` when a controller arrives but an instance id when one
  // leaves, hence the stored instanceId_.
  if (event.type == SDL_CONTROLLERDEVICEADDED && controller_ == nullptr) {
    OpenIndex(event.cdevice.which);
  } else if (event.type == SDL_CONTROLLERDEVICEREMOVED && event.cdevice.which == instanceId_) {
    Close();
    // Another controller may already be attached whose arrival was ignored while the slot was
    // taken, so scan again.
    Open();
  }
}

engine::Vec2 GameControllers::Direction() const {
  if (controller_ == nullptr) return engine::Vec2(0.0f);
  const auto axis = [&](SDL_GameControllerAxis a) { return SDL_GameControllerGetAxis(controller_, a) / 32767.0f; };
  // SDL's stick y grows downwards, so it is negated to get y up.
  const engine::Vec2 stick =
      StickDirection({axis(SDL_CONTROLLER_AXIS_LEFTX), -axis(SDL_CONTROLLER_AXIS_LEFTY)}, kDeadZone);
  if (stick != engine::Vec2(0.0f)) return stick;
  const auto held = [&](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(controller_, b) != 0; };
  return KeyDirection(held(SDL_CONTROLLER_BUTTON_DPAD_UP), held(SDL_CONTROLLER_BUTTON_DPAD_DOWN),
                      held(SDL_CONTROLLER_BUTTON_DPAD_LEFT), held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
}

void GameControllers::Rumble(engine::HapticPattern pattern) {
  if (controller_ == nullptr) return;
  // A light tap is a short, soft buzz; a failure a longer, heavier one.
  if (pattern == engine::HapticPattern::LightTap) {
    SDL_GameControllerRumble(controller_, 0x2000, 0x4000, 40);
  } else {
    SDL_GameControllerRumble(controller_, 0xa000, 0x6000, 220);
  }
}

}  // namespace isles
