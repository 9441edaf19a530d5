/*
 * Enters the player classes in a type registry: the engine and framework groups they depend on go
 * in first through Use(), then each class adds itself through its own Register().
 */
#include "game/player/PlayerTypes.h"

#include "engine/anim/AnimationTypes.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/core/FrameworkCoreTypes.h"
#include "game/player/GamePlayer.h"
#include "game/player/GamePlayerSkin.h"
#include "game/player/Interactor.h"
#include "game/player/Player.h"
#include "game/player/ToolSwing.h"

namespace isles {

void RegisterPlayerTypes(engine::TypeRegistry& types) {
  types.Use(&engine::RegisterInputTypes);      // Player.joystick
  types.Use(&engine::RegisterPhysicsTypes);    // the body it drives
  types.Use(&engine::RegisterAnimationTypes);  // the skin's controller
  types.Use(&RegisterFrameworkCoreTypes);      // the carried container

  // Nothing here discovers classes by itself; a new one in this group needs its own line.
  Player::Register(types);
  GamePlayer::Register(types);
  GamePlayerSkin::Register(types);
  Interactor::Register(types);
  ToolSwing::Register(types);
}

}  // namespace isles
