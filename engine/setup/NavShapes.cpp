/*
 * Turns one node into world-space navigation shapes appended to a NavBuildInput. A surface is
 * sought first as a marked disc, then from a mesh renderer, then from a box collider; an obstacle
 * is sought from a collider, then from a mesh renderer. The first usable source decides, and the
 * returned bool tells the bake whether to count a shape. Obstacles are reduced to boxes and
 * upright cylinders, so leaning round shapes fall back to axis-aligned bounds.
 */
#include "engine/setup/NavShapes.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneNode.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/setup/NavSurface.h"

namespace engine {
namespace {

constexpr int kDiscSegments = 24;
// A capsule or cylinder counts as upright when its axis is within about 25 degrees of world up.
constexpr float kUprightCosine = 0.9f;

// A node's world pose as a rotation and a scale along each of its axes (the matrix columns).
struct Frame {
  Vec3 origin{0.0f};
  Quat rotation = kIdentityRotation;
  Vec3 scale{1.0f};
};

// Takes the translation from the fourth matrix column, the scale from the lengths of the first
// three, and the rotation from those columns made unit length. Dividing the scale out first
// matters because quat_cast expects a pure rotation.
Frame FrameOf(const SceneNode& node) {
  const Mat4& m = node.GetLocalToWorld();
  Frame f;
  f.origin = Vec3(m[3]);
  glm::mat3 axes(1.0f);
  for (int i = 0; i < 3; ++i) {
    const Vec3 column(m[i]);
    const float length = glm::length(column);
    f.scale[i] = length;
    // An axis scaled to nothing keeps its identity column, which avoids a division by zero.
    if (length > 1e-12f) axes[i] = column / length;
  }
  f.rotation = glm::normalize(glm::quat_cast(axes));
  return f;
}

Quat RotationOf(const Vec3 (&axes)[3]) {
  return glm::normalize(glm::quat_cast(glm::mat3(axes[0], axes[1], axes[2])));
}

// Component order decides between several matches, and the dynamic_cast also accepts classes
// derived from T. Components waiting to be destroyed are passed over, so they leave no shape in
// the mesh.
template <class T>
const T* EnabledComponent(const SceneNode& node) {
  for (std::size_t i = 0; i < node.GetComponentCount(); ++i) {
    const Component& c = node.GetComponentAt(i);
    if (c.IsDestroyRequested() || !c.IsEnabled()) continue;
    if (const auto* t = dynamic_cast<const T*>(&c)) return t;
  }
  return nullptr;
}

// The first enabled solid collider, else the first enabled trigger.
const Collider* ObstacleCollider(const SceneNode& node) {
  const Collider* trigger = nullptr;
  for (std::size_t i = 0; i < node.GetComponentCount(); ++i) {
    const Component& c = node.GetComponentAt(i);
    if (c.IsDestroyRequested() || !c.IsEnabled()) continue;
    const auto* collider = dynamic_cast<const Collider*>(&c);
    if (collider == nullptr) continue;
    if (!collider->IsTrigger()) return collider;
    // The scan goes on after a trigger is found, because a solid collider later in the list still
    // takes precedence.
    if (trigger == nullptr) trigger = collider;
  }
  return trigger;
}

// A flat disc in the node's x-z plane at local height `y`, as triangles facing up.
void AddDisc(const SceneNode& node, float y, float radius, NavBuildInput& input) {
  NavTriangles disc;
  disc.vertices.reserve(kDiscSegments + 1);
  // Vertex 0 is the centre of the fan and the rim follows as vertices 1 to 24. Each point goes
  // through the node's transform, so scale and tilt shape the disc too.
  disc.vertices.push_back(node.TransformPoint(Vec3(0.0f, y, 0.0f)));
  for (int i = 0; i < kDiscSegments; ++i) {
    const float angle = 6.2831853f * static_cast<float>(i) / kDiscSegments;
    disc.vertices.push_back(node.TransformPoint(Vec3(radius * std::cos(angle), y, radius * std::sin(angle))));
  }
  for (std::uint32_t i = 0; i < kDiscSegments; ++i) {
    std::uint32_t a = 1 + i;
    // The modulo closes the fan: for i = 23, a is 24 and b wraps round to 1.
    std::uint32_t b = 1 + (i + 1) % kDiscSegments;
    // The cross product is taken in the order the indices are written (centre, b, a), so its y
    // sign tells whether that triangle faces up.
    const Vec3 normal = glm::cross(disc.vertices[b] - disc.vertices[0], disc.vertices[a] - disc.vertices[0]);
    if (normal.y < 0.0f) std::swap(a, b);  // a mirrored node turns the winding over
    disc.indices.insert(disc.indices.end(), {0u, b, a});
  }
  input.meshes.push_back(std::move(disc));
}

// The top disc of the built-in cylinder (2 high, 1 wide along local y).
void AddCylinderTop(const SceneNode& node, NavBuildInput& input) { AddDisc(node, 1.0f, 0.5f, input); }

// The renderer's local bounds as a box in world space, turned with the node.
NavBox RendererBox(const SceneNode& node, const MeshRenderer& renderer) {
  const Bounds local = renderer.GetLocalBounds();
  const Frame f = FrameOf(node);
  // The centre needs the full transform, while the half extents take only the scale, since the
  // turn is carried separately by the rotation.
  return NavBox{node.TransformPoint(local.center), local.extents * f.scale, f.rotation};
}

bool IsUpright(const Vec3& axis) {
  const float length = glm::length(axis);
  // The absolute value lets an upside-down axis count as upright. The length test keeps a zero
  // axis from being divided by, and reports it as not upright.
  return length > 1e-6f && std::abs(axis.y) / length >= kUprightCosine;
}

void AddWorldBoundsObstacle(const Vec3& min, const Vec3& max, std::vector<NavObstacleBox>& boxes) {
  boxes.push_back(NavObstacleBox{(min + max) * 0.5f, (max - min) * 0.5f, kIdentityRotation});
}

bool AddColliderObstacle(const Collider& collider, NavBuildInput& input) {
  return AddShapeObstacle(collider.GetWorldShape(), input.obstacleBoxes, input.obstacleCylinders);
}

bool AddRendererObstacle(const SceneNode& node, const MeshRenderer& renderer, NavBuildInput& input) {
  const NavBox box = RendererBox(node, renderer);
  switch (renderer.mesh) {
    case PrimitiveMesh::Cylinder:
    case PrimitiveMesh::Capsule:
    case PrimitiveMesh::Sphere:
      if (IsUpright(node.TransformDirection(Vec3(0, 1, 0)))) {
        // The wider horizontal half extent is used so that an unevenly scaled shape stays covered:
        // half extents (1.5, 1, 1) give radius 1.5 and height 2.
        const float radius = std::max(box.halfExtents.x, box.halfExtents.z);
        input.obstacleCylinders.push_back(NavObstacleCylinder{box.center, radius, 2.0f * box.halfExtents.y});
      } else {
        // Cylinders here have no rotation, so a leaning shape is replaced by its world bounds.
        // This applies to a tilted Sphere renderer as well.
        const Bounds world = renderer.GetWorldBounds();
        AddWorldBoundsObstacle(world.Min(), world.Max(), input.obstacleBoxes);
      }
      return true;
    default: input.obstacleBoxes.push_back(NavObstacleBox{box.center, box.halfExtents, box.rotation}); return true;
  }
}

}  // namespace

bool AddShapeObstacle(const WorldShape& shape, std::vector<NavObstacleBox>& boxes,
                      std::vector<NavObstacleCylinder>& cylinders) {
  switch (shape.kind) {
    case ShapeKind::Box: boxes.push_back(NavObstacleBox{shape.p0, shape.half, RotationOf(shape.axes)}); return true;
    case ShapeKind::Sphere:
      // The third value is the full height, not half of it: a sphere of radius 2 becomes a
      // cylinder 4 high.
      cylinders.push_back(NavObstacleCylinder{shape.p0, shape.radius, 2.0f * shape.radius});
      return true;
    case ShapeKind::Capsule: {
      const Vec3 axis = shape.p1 - shape.p0;
      // A capsule whose ends coincide is in effect a sphere. It needs its own test because
      // IsUpright returns false for so short an axis.
      if (glm::length(axis) < 1e-6f || IsUpright(axis)) {
        // The height adds both round caps to the axis: an axis of 1 with radius 0.5 gives 2.
        cylinders.push_back(
            NavObstacleCylinder{shape.Centre(), shape.radius, glm::length(axis) + 2.0f * shape.radius});
      } else {
        const Aabb box = BoundsOf(shape);
        AddWorldBoundsObstacle(box.min, box.max, boxes);
      }
      return true;
    }
  }
  return false;
}

// The order of the tests is the priority. A positive discRadius on an enabled mark wins over
// whatever the node draws, and a Quad renderer is passed over so that a box collider can still
// supply the shape.
bool AddSurfaceShape(const SceneNode& node, NavBuildInput& input) {
  if (const NavSurface* mark = EnabledComponent<NavSurface>(node); mark != nullptr && mark->discRadius > 0.0f) {
    AddDisc(node, 0.0f, mark->discRadius, input);
    return true;
  }
  if (const MeshRenderer* renderer = EnabledComponent<MeshRenderer>(node);
      renderer != nullptr && renderer->mesh != PrimitiveMesh::Quad) {
    switch (renderer->mesh) {
      case PrimitiveMesh::Plane: {
        const Frame f = FrameOf(node);
        const Bounds local = renderer->GetLocalBounds();
        // A plane takes full side lengths where boxes take half extents, hence the doubling: a
        // local extent of 5 at scale 2 gives 20.
        input.planes.push_back(NavPlane{node.TransformPoint(local.center),
                                        Vec2(2.0f * local.extents.x * f.scale.x, 2.0f * local.extents.z * f.scale.z),
                                        f.rotation});
        return true;
      }
      case PrimitiveMesh::Cylinder: AddCylinderTop(node, input); return true;
      default: input.boxes.push_back(RendererBox(node, *renderer)); return true;
    }
  }
  if (const BoxCollider* box = EnabledComponent<BoxCollider>(node)) {
    const WorldShape shape = box->GetWorldShape();
    input.boxes.push_back(NavBox{shape.p0, shape.half, RotationOf(shape.axes)});
    return true;
  }
  return false;
}

bool AddObstacleShape(const SceneNode& node, NavBuildInput& input) {
  // Once a collider is found its result is final; the renderer is consulted only when the node has
  // no enabled collider.
  if (const Collider* collider = ObstacleCollider(node)) return AddColliderObstacle(*collider, input);
  if (const MeshRenderer* renderer = EnabledComponent<MeshRenderer>(node)) {
    return AddRendererObstacle(node, *renderer, input);
  }
  return false;
}

}  // namespace engine
