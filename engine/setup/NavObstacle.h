#pragma once
// NavObstacle: marks what agents walk around — a building, a rock, a locked gate. It takes its node's
// shape: a collider (solid ones first; a box stays a box, spheres and upright capsules become upright
// cylinders, a lying capsule its bounding box), else a mesh renderer (Box as a box, Cylinder, Capsule and
// Sphere as cylinders, others by their bounds). With includeChildren, every active node below that has such
// a shape counts too. Read once by the navigation bake, after the scene loads.
#include "engine/core/Component.h"

namespace engine {

class TypeRegistry;

class NavObstacle : public Component {
 public:
  bool includeChildren = false;

  static void Register(TypeRegistry& types);
};

}  // namespace engine
