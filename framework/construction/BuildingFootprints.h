#pragma once
// The solids of every building the map can raise, as they will stand, for the navigation bake
// (engine::SceneSetupOptions::plannedSolids): the root building each Floors creates (its first shop template
// at the scene root) and, through every build site of a building, inactive sites included, the building
// that site raises under its node, and so on down; also the buildings of sites already in the scene.
// Agents and paths then go round a building from the moment its walls stand.
#include <vector>

#include "engine/physics/ShapeGeometry.h"

namespace engine {
class World;
}

namespace isles {

void GatherPlannedBuildingSolids(engine::World& world, std::vector<engine::WorldShape>& out);

}  // namespace isles
