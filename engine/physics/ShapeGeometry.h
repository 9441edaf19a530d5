#pragma once
// World-space collision shapes and the exact tests between them. Units: metres.
//
// Spheres and capsules are a core (a point, or a segment p0-p1) swept by a radius; a sphere is a capsule whose
// segment has no length. Boxes are oriented boxes (centre p0, three unit axes, half extents). These are plain
// values, rebuilt from a collider's node whenever the node moves.
#include <cstdint>
#include <optional>

#include "engine/core/Math.h"

namespace engine {

struct Aabb {
  Vec3 min{0.0f};
  Vec3 max{0.0f};

  bool Overlaps(const Aabb& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
           max.z >= o.min.z;
  }
  bool Contains(const Vec3& p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
  }
};

enum class ShapeKind : std::uint8_t { Sphere, Capsule, Box };

struct WorldShape {
  ShapeKind kind = ShapeKind::Sphere;
  Vec3 p0{0.0f};  // sphere centre, capsule segment start, box centre
  Vec3 p1{0.0f};  // capsule segment end (equal to p0 for a sphere)
  float radius = 0.0f;
  Vec3 axes[3] = {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)};  // box only
  Vec3 half{0.0f};                                               // box only

  static WorldShape Sphere(const Vec3& centre, float radius);
  static WorldShape Capsule(const Vec3& a, const Vec3& b, float radius);
  static WorldShape Box(const Vec3& centre, const Quat& rotation, const Vec3& halfExtents);
  Vec3 Centre() const { return kind == ShapeKind::Capsule ? (p0 + p1) * 0.5f : p0; }

  friend bool operator==(const WorldShape&, const WorldShape&) = default;
};

// Which way and how far one shape must move to stop overlapping another. `normal` is a unit vector.
struct Separation {
  Vec3 normal{0.0f, 1.0f, 0.0f};
  float depth = 0.0f;
};

struct ShapeRayHit {
  float distance = 0.0f;
  Vec3 normal{0.0f};
};

Aabb BoundsOf(const WorldShape& shape);
// Touching counts as overlapping.
bool ShapesOverlap(const WorldShape& a, const WorldShape& b);
// The smallest push of `mover` out of `solid` (along the normal, by depth); nullopt when they do not overlap.
// Deep overlaps of a core inside a box push out through the nearest face.
std::optional<Separation> Separate(const WorldShape& mover, const WorldShape& solid);
// The first hit of the ray (origin, unit direction) within maxDistance. A ray that starts inside the shape
// does not hit it.
std::optional<ShapeRayHit> RaycastShape(const WorldShape& shape, const Vec3& origin, const Vec3& direction,
                                        float maxDistance);

}  // namespace engine
