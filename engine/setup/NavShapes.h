#pragma once
// Private to engine/setup: the navigation shapes of one node, from its mesh renderer or colliders, in world
// space. False when the node has nothing to take a shape from.
#include <vector>

#include "engine/nav/NavBuildInput.h"
#include "engine/physics/ShapeGeometry.h"

namespace engine {

class SceneNode;

bool AddSurfaceShape(const SceneNode& node, NavBuildInput& input);
bool AddObstacleShape(const SceneNode& node, NavBuildInput& input);
// A collider's world shape as an obstacle: a box stays a box, spheres and upright capsules become upright
// cylinders, a lying capsule its bounding box.
bool AddShapeObstacle(const WorldShape& shape, std::vector<NavObstacleBox>& boxes,
                      std::vector<NavObstacleCylinder>& cylinders);

}  // namespace engine
