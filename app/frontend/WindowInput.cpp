/*
 * Turns SDL events into key states and pointer actions for the world that is running. HandleEvent
 * works as events arrive: keys change the world's Keyboard at once, while mouse and finger
 * positions become drawable pixels, are tested against the UI where needed and go to the router
 * together with the joystick. BeginFrame comes after the events and before the step, and holds the
 * joystick in the direction of the keys or the controller. Both, like ReleaseAll, begin with
 * Follow, so that pointers and the cached joystick do not carry over from one world to another.
 */
#include "app/frontend/WindowInput.h"

#include <SDL.h>

#include "app/frontend/KeyMap.h"
#include "app/frontend/Window.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/input/Keyboard.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace isles {
namespace {

// The mouse has no finger id, so it gets one of its own to share the router with touches.
constexpr PointerRouter::PointerId kMouse = -1;
enum PointerKind { kDown, kMove, kUp };

}  // namespace

void WindowInput::Follow(engine::World* world) {
  if (world == world_) return;
  // The old world's joystick went with it: forget every pointer without touching it.
  router_.CancelAll(nullptr);
  stick_ = {};
  world_ = world;
  // A button still held across the change is forgotten too: its motion and release are ignored
  // until the next press.
  mouseDown_ = false;
  lookupCooldown_ = 0;
}

// Returns the cached joystick while the reference still yields one. After a failed search the next
// 30 calls return null and the 31st searches again; these are calls, not frames, since each
// pointer event asks as well.
engine::VirtualJoystick* WindowInput::Stick(engine::World* world) {
  if (world == nullptr) return nullptr;
  if (engine::VirtualJoystick* stick = stick_.Get()) return stick;
  // The scene may make its joystick later; look again now and then rather than every frame.
  if (lookupCooldown_ > 0) {
    --lookupCooldown_;
    return nullptr;
  }
  stick_ = world->FindComponent<engine::VirtualJoystick>();
  if (!stick_) lookupCooldown_ = 30;
  return stick_.Get();
}

PointerHit WindowInput::HitAt(engine::World* world, engine::Vec2 point) const {
  PointerHit hit;
  auto* ui = world != nullptr ? world->FindSystem<engine::UiSystem>() : nullptr;
  if (ui == nullptr) return hit;
  const engine::UiHit found = ui->HitTest(point);
  if (!found) return hit;
  // A joystick's own touch area is not UI that shields the game.
  if (found.graphic->GetNode().GetComponentInParent<engine::VirtualJoystick>() != nullptr && !found.button)
    return hit;
  // Reached by a button even inside a joystick's area, and by a graphic outside one. A graphic
  // without a button still counts as UI, with `button` left null.
  hit.ui = true;
  hit.button = found.button;
  return hit;
}

// Only a press and a release are tested against the UI; a move passes just its point and the
// joystick.
void WindowInput::Pointer(engine::World* world, PointerRouter::PointerId id, int kind, engine::Vec2 point) {
  switch (kind) {
    case kDown: router_.Down(id, point, HitAt(world, point), Stick(world)); break;
    case kMove: router_.Move(id, point, Stick(world)); break;
    default: router_.Up(id, HitAt(world, point), Stick(world)); break;
  }
}

void WindowInput::HandleEvent(const SDL_Event& event, engine::World* world, const Window& window) {
  Follow(world);
  if (world == nullptr) return;
  const float height = static_cast<float>(window.DrawableHeight());
  // Takes the middle of the window point and flips y. At scale 2 and a drawable height of 1920,
  // (10, 20) becomes (21, 1879).
  const auto fromWindow = [&](int x, int y) {
    return engine::Vec2((x + 0.5f) * window.PixelScaleX(), height - (y + 0.5f) * window.PixelScaleY());
  };
  // SDL gives touches as fractions of the window, so they scale by the drawable's size directly.
  const auto fromTouch = [&](float x, float y) {
    return engine::Vec2(x * window.DrawableWidth(), height - y * height);
  };
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (event.key.repeat != 0) break;
      if (const auto key = KeyFromScancode(event.key.keysym.scancode))
        world->GetSystem<engine::Keyboard>().SetKey(*key, event.type == SDL_KEYDOWN);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const auto key = KeyFromControllerButton(event.cbutton.button))
        world->GetSystem<engine::Keyboard>().SetKey(*key, event.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_MOUSEBUTTONDOWN:
      // A mouse event that SDL made from a touch is dropped, as the finger event already covers
      // it.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      mouseDown_ = true;
      Pointer(world, kMouse, kDown, fromWindow(event.button.x, event.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      Pointer(world, kMouse, kMove, fromWindow(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      // Without a press on record, as after ReleaseAll or a change of world, the release has no
      // pointer to end.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
      mouseDown_ = false;
      Pointer(world, kMouse, kUp, fromWindow(event.button.x, event.button.y));
      break;
    case SDL_FINGERDOWN:
      Pointer(world, event.tfinger.fingerId, kDown, fromTouch(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      Pointer(world, event.tfinger.fingerId, kMove, fromTouch(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERUP:
      Pointer(world, event.tfinger.fingerId, kUp, fromTouch(event.tfinger.x, event.tfinger.y));
      break;
    default: break;
  }
}

void WindowInput::BeginFrame(engine::World* world, engine::Vec2 controller) {
  Follow(world);
  if (world == nullptr) return;
  const engine::Keyboard& keys = world->GetSystem<engine::Keyboard>();
  using engine::Key;
  engine::Vec2 direction =
      KeyDirection(keys.IsHeld(Key::W) || keys.IsHeld(Key::Up), keys.IsHeld(Key::S) || keys.IsHeld(Key::Down),
                   keys.IsHeld(Key::A) || keys.IsHeld(Key::Left), keys.IsHeld(Key::D) || keys.IsHeld(Key::Right));
  // Keys win; the controller counts only when they give no direction.
  if (direction == engine::Vec2(0.0f)) direction = controller;
  // Zero is passed on as well, so the router hears when the keys are let go.
  router_.Hold(direction, Stick(world));
}

void WindowInput::ReleaseAll(engine::World* world) {
  Follow(world);
  if (world == nullptr) return;
  world->GetSystem<engine::Keyboard>().ReleaseAll();
  // Takes the cached joystick without a search: one that was never found cannot have been handed
  // to the router.
  router_.CancelAll(stick_.Get());
  mouseDown_ = false;
}

// Asks both sides, because the router may still be steering when the joystick is gone or no longer
// pressed.
const engine::VirtualJoystick* WindowInput::SteeredStick() const {
  if (!router_.Steering()) return nullptr;
  const engine::VirtualJoystick* stick = stick_.Get();
  return stick != nullptr && stick->IsPressed() ? stick : nullptr;
}

}  // namespace isles
