#pragma once
// PhysicsBody: makes its node, and every collider on it or below it (up to a nearer body), one moving thing.
//
// A dynamic body moves by its velocity (metres per second) every physics step and is pushed out of the solid
// colliders it runs into, losing the part of its velocity that points into them, so it stops at a wall and
// slides along it. A kinematic body moves only where it is put (MovePosition or its node's transform) and is
// never pushed. Either kind lets its colliders take part in trigger contacts. Frozen position axes keep the
// body where it is along those world axes; frozen rotation axes mask the angular velocity (radians per second,
// world axes). Gravity is off unless asked for: the game drives its characters' velocities itself.
#include <cstdint>
#include <optional>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class TypeRegistry;

class PhysicsBody final : public Component {
 public:
  // Fields: velocity, angularVelocity, isKinematic, useGravity, freezePosition and freezeRotation (records
  // {"x", "y", "z"} of bools).
  static void Register(TypeRegistry& types);

  const Vec3& GetVelocity() const { return velocity_; }
  void SetVelocity(const Vec3& velocity) { velocity_ = velocity; }
  const Vec3& GetAngularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(const Vec3& radiansPerSecond) { angularVelocity_ = radiansPerSecond; }
  bool IsKinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic) { kinematic_ = kinematic; }
  bool GetUseGravity() const { return useGravity_; }
  void SetUseGravity(bool useGravity) { useGravity_ = useGravity; }
  const glm::bvec3& GetFreezePosition() const { return freezePosition_; }
  void SetFreezePosition(const glm::bvec3& axes) { freezePosition_ = axes; }
  const glm::bvec3& GetFreezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(const glm::bvec3& axes) { freezeRotation_ = axes; }

  Vec3 GetPosition() const;
  // Puts the body there at the next physics step, before it moves by its velocity; frozen axes do not apply.
  // On a body that is not in the physics world (inactive, disabled) the node moves at once.
  void MovePosition(const Vec3& position);
  void MoveRotation(const Quat& rotation);

  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class PhysicsWorld;
  Vec3 velocity_{0.0f};
  Vec3 angularVelocity_{0.0f};
  glm::bvec3 freezePosition_{false};
  glm::bvec3 freezeRotation_{false};
  bool kinematic_ = false;
  bool useGravity_ = false;
  std::optional<Vec3> pendingPosition_;
  std::optional<Quat> pendingRotation_;
  std::int32_t slot_ = -1;  // index in the physics world while registered
};

}  // namespace engine
