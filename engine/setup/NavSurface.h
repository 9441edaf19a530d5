#pragma once
// NavSurface: marks walkable ground for the navigation bake (NavigationBake.h). It has no shape of its own:
// it takes its node's — a Box, Plane or Cylinder mesh renderer (a cylinder gives its top disc; other meshes
// their bounding box), else a BoxCollider. With includeChildren, every active node below that has such a
// shape counts too (an island built of tiles). The bake reads it once, after the scene loads; changes made
// later do not reshape the mesh.
#include "engine/core/Component.h"

namespace engine {

class TypeRegistry;

class NavSurface : public Component {
 public:
  bool includeChildren = false;

  static void Register(TypeRegistry& types);
};

}  // namespace engine
