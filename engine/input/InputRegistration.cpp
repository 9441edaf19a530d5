/*
 * Forwards to the joystick's own registration; nothing else is registered here.
 */
#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void RegisterInputTypes(TypeRegistry& types) { VirtualJoystick::Register(types); }

}  // namespace engine
