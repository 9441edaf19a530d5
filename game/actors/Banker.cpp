/*
 * Applies a speed level to the navigation agent and, as a separate step, records the highest level
 * seen.
 */
#include "game/actors/Banker.h"

#include "engine/core/SceneNode.h"
#include "engine/nav/NavigationAgent.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/TypeRegistry.h"

namespace isles {

void Banker::SetSpeed(int _level) {
  // With three speeds, levels 0 to 2 change the agent and level 3 does not.
  if (_level >= 0 && _level < static_cast<int>(speedValues.size())) {
    if (auto* agent = GetNode().GetComponent<engine::NavigationAgent>()) agent->speed = speedValues[_level];
  }
  // After level 3, a call with 1 changes the speed but keeps 3 stored.
  if (engine::Prefs::GetInt(SpeedKey(), 0) < _level) engine::Prefs::SetInt(SpeedKey(), _level);
}

void Banker::Register(engine::TypeRegistry& types) {
  types.ComponentClass<Banker>("Banker")
      .Configurable()
      .Field("id", &Banker::id)
      .Field("speedValues", &Banker::speedValues)
      .Method("SetSpeed", &Banker::SetSpeed);
}

}  // namespace isles
