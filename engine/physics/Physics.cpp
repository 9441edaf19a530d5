/*
 * Looks up the current world's physics system on each call, so no reference outlives a world here.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Assert.h"
#include "engine/core/World.h"

namespace engine {

PhysicsWorld& Physics::Current() {
  World* world = World::Current();
  ENGINE_ASSERT(world != nullptr, "physics asked for with no world alive");
  return world->GetSystem<PhysicsWorld>();
}

}  // namespace engine
