#pragma once
// NavSurface: marks walkable ground for the navigation bake (NavigationBake.h). With `discRadius` set it is
// the flat disc of that radius around its node's origin (in the node's x-z plane), whatever the node draws —
// ground whose drawn mesh the engine does not know (a procedural island) walks as the disc it was laid out on.
// Otherwise it takes its node's shape — a Box, Plane or Cylinder mesh renderer (a cylinder gives its top disc;
// other meshes their bounding box), else a BoxCollider. With includeChildren, every active node below that has such a
// shape counts too (an island built of tiles). The bake reads it once, after the scene loads; changes made
// later do not reshape the mesh.
#include "engine/core/Component.h"

namespace engine {

class TypeRegistry;

class NavSurface : public Component {
 public:
  bool includeChildren = false;
  float discRadius = 0.0f;  // metres in the node's space; 0: take the node's shape

  static void Register(TypeRegistry& types);
};

}  // namespace engine
