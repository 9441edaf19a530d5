#pragma once
// Private to engine/setup: the navigation shapes of one node, from its mesh renderer or colliders, in world
// space. False when the node has nothing to take a shape from.
#include "engine/nav/NavBuildInput.h"

namespace engine {

class SceneNode;

bool AddSurfaceShape(const SceneNode& node, NavBuildInput& input);
bool AddObstacleShape(const SceneNode& node, NavBuildInput& input);

}  // namespace engine
