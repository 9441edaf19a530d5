#pragma once
// engine/input: what the player does and feels.
//
// - VirtualJoystick: the on-screen stick component, fed by the front end (a dragged finger or the mouse),
//   the keys, the scenario runner and the bot; it yields a direction in the unit disc.
// - Keyboard: held / pressed / released state of a small key set, fed between frames.
// - Haptics: the light tap and the failure pattern behind the vibration switch, counted.
//
// Keyboard and Haptics are per-world services (World::GetSystem<T>(), or T::Current()); their state ends
// with the world. Screen points are pixels, origin at the bottom left, y up.
#include "engine/input/Haptics.h"
#include "engine/input/Keyboard.h"
#include "engine/input/VirtualJoystick.h"

namespace engine {

class TypeRegistry;

// Registers the joystick component.
void RegisterInputTypes(TypeRegistry& types);

}  // namespace engine
