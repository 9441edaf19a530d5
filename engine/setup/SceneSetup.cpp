/*
 * Loads a scene, bakes its navigation, and then lets physics ask the resulting mesh whether a spot
 * is ground. The order matters: the bake reads marks from nodes that the loader has created.
 */
#include "engine/setup/SceneSetup.h"

#include <cmath>
#include <optional>

#include "engine/core/World.h"
#include "engine/data/SceneLoader.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void UseNavigationAsGround(World& world) {
  // Both systems belong to the world and end with it; the test is only asked during its physics steps.
  const NavigationSystem* nav = &world.GetSystem<NavigationSystem>();
  world.GetSystem<PhysicsWorld>().SetGroundTest([nav](const Vec3& spot) {
    // The mesh is fetched on each call instead of being captured, so a later bake takes effect
    // without setting the test again.
    const NavMesh* mesh = nav->GetMesh();
    if (mesh == nullptr) return true;
    const std::optional<Vec3> ground = mesh->SamplePosition(spot, 1.0f);
    if (!ground) return false;
    // The sample may lie off to the side, so the distance across is checked separately: an offset
    // of (0.3, 0.3) is about 0.42 and passes, 0.6 along one axis does not.
    const float dx = ground->x - spot.x, dz = ground->z - spot.z;
    return std::sqrt(dx * dx + dz * dz) <= kGroundSlack && std::fabs(ground->y - spot.y) <= 1.0f;
  });
}

LoadResult LoadScene(World& world, std::string_view path, const SceneSetupOptions& options, NavBakeResult* bake) {
  LoadResult result = SceneLoader::Load(world, path);
  // On this path `bake` is left untouched and no ground test is installed.
  if (!result || !options.bakeNavigation) return result;
  const NavBakeResult baked = BakeNavigation(world, options.navCacheDir, options.navSettings);
  if (bake != nullptr) *bake = baked;
  UseNavigationAsGround(world);
  return result;
}

}  // namespace engine
