#pragma once
// Solids that come later and the navigation. A building that is not built yet has no colliders for the bake
// to see, yet agents must walk round it once it stands. So the game names the solids it will bring (planned
// solids: world shapes as they will stand); the bake keeps the ground under each apart in the mesh as a
// footprint (NavBuildInput.h), and a watch on the physics closes that footprint while a solid collider of
// that shape takes part in physics, and opens it again when the collider leaves (disabled, deactivated,
// destroyed). Planned solid i is footprint i of the mesh.
//
//   options.plannedSolids = [](World& w, std::vector<WorldShape>& out) { AddPlannedSolids(tree, where, out); };
//   LoadScene(world, "scenes/Main", options);   // bakes them in and starts the watch
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavBuildInput.h"
#include "engine/physics/ShapeGeometry.h"

namespace engine {

class SceneNode;
class World;

// Adds the solid colliders of `root`'s subtree (a template's detached tree) as they will stand once a copy
// is made under a parent at `parentToWorld`, keeping the root's local placement. Inactive nodes and disabled
// colliders count: they may be switched on later. Colliders of a PhysicsBody (things that move) do not.
// Returns how many were added.
std::size_t AddPlannedSolids(const SceneNode& root, const Mat4& parentToWorld, std::vector<WorldShape>& out);

// The footprint the bake keeps for a planned solid.
NavFootprint FootprintOf(const WorldShape& solid);

// A solid collider's bounds match a planned solid's when every face lies within this many metres.
inline constexpr float kPlannedSolidTolerance = 0.02f;

// Starts the watch of the world's physics for `solids` (footprint i of the world's navigation mesh is
// solids[i]); solid colliders already in physics count at once. Replaces an earlier watch.
void WatchPlannedSolids(World& world, std::vector<WorldShape> solids);

}  // namespace engine
