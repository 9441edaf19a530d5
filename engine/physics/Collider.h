#pragma once
// Collider: a collision volume on a node, solid (it blocks bodies) or a trigger (it reports contacts).
//
// Its layer and its tag are those of its own node. It follows its node's world pose, scale included, and
// belongs to the PhysicsBody on its node or its nearest ancestor, if there is one. It takes part in physics
// while it is active and enabled; disabling, deactivating or destroying it ends its contacts, and the other
// side hears the exit in the next physics step. The concrete shapes are BoxCollider, SphereCollider and
// CapsuleCollider; sizes are in the node's local units.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneNode.h"
#include "engine/physics/ShapeGeometry.h"

namespace engine {

class PhysicsBody;
class TypeRegistry;

class Collider : public Component {
 public:
  // Files name the fields center and isTrigger (PhysicsRegistration.cpp).
  static void Register(TypeRegistry& types);

  const Vec3& GetCenter() const { return center_; }
  void SetCenter(const Vec3& center);
  bool IsTrigger() const { return trigger_; }
  void SetTrigger(bool trigger);

  int GetLayer() const;
  const std::string& GetTag() const;
  bool CompareTag(std::string_view tag) const;
  // The active and enabled PhysicsBody on this node or its nearest ancestor; nullptr when there is none.
  PhysicsBody* GetAttachedBody() const;

  virtual ShapeKind GetShapeKind() const = 0;
  // The volume in world space for the node's present pose.
  WorldShape GetWorldShape() const { return BuildWorldShape(GetNode().GetLocalToWorld()); }
  Aabb GetBounds() const { return BoundsOf(GetWorldShape()); }
  // The volume its node would give it standing at `localToWorld` (a template's collider where a copy will be).
  WorldShape GetWorldShapeAt(const Mat4& localToWorld) const { return BuildWorldShape(localToWorld); }

  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;

 protected:
  Collider() = default;
  // Setters of the shape's fields call this so that the physics world rebuilds the world shape.
  void ShapeChanged();
  virtual WorldShape BuildWorldShape(const Mat4& localToWorld) const = 0;

  // The node's world axes (unit length) and the scale along each, read from its matrix.
  struct Frame {
    Vec3 axes[3];
    Vec3 scale;
  };
  static Frame FrameOf(const Mat4& localToWorld);

 private:
  friend class PhysicsWorld;
  Vec3 center_{0.0f};
  bool trigger_ = false;
  std::int32_t slot_ = -1;  // index in the physics world while registered
};

}  // namespace engine
