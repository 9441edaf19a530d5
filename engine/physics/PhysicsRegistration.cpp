/*
 * Binds the physics components to the names used for them in data, one Register function per
 * class. Each field is a name with a getter and a setter, so a value set by field name takes the
 * same route as one set from code. RegisterPhysicsTypes is the entry point that runs them all.
 */
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void Collider::Register(TypeRegistry& types) {
  types.ComponentClass<Collider>("Collider")
      .Field("center", &Collider::GetCenter, &Collider::SetCenter)
      .Field("isTrigger", &Collider::IsTrigger, &Collider::SetTrigger);
}

void BoxCollider::Register(TypeRegistry& types) {
  types.ComponentClass<BoxCollider>("BoxCollider")
      .Base<Collider>()
      .Field("size", &BoxCollider::GetSize, &BoxCollider::SetSize);
}

void SphereCollider::Register(TypeRegistry& types) {
  types.ComponentClass<SphereCollider>("SphereCollider")
      .Base<Collider>()
      .Field("radius", &SphereCollider::GetRadius, &SphereCollider::SetRadius);
}

void CapsuleCollider::Register(TypeRegistry& types) {
  types.ComponentClass<CapsuleCollider>("CapsuleCollider")
      .Base<Collider>()
      .Field("radius", &CapsuleCollider::GetRadius, &CapsuleCollider::SetRadius)
      .Field("height", &CapsuleCollider::GetHeight, &CapsuleCollider::SetHeight)
      .Field("axis", &CapsuleCollider::GetAxis, &CapsuleCollider::SetAxis);
}

void PhysicsBody::Register(TypeRegistry& types) {
  types.ComponentClass<PhysicsBody>("PhysicsBody")
      .Field("velocity", &PhysicsBody::GetVelocity, &PhysicsBody::SetVelocity)
      .Field("angularVelocity", &PhysicsBody::GetAngularVelocity, &PhysicsBody::SetAngularVelocity)
      .Field("isKinematic", &PhysicsBody::IsKinematic, &PhysicsBody::SetKinematic)
      .Field("useGravity", &PhysicsBody::GetUseGravity, &PhysicsBody::SetUseGravity)
      .Field("freezePosition", &PhysicsBody::GetFreezePosition, &PhysicsBody::SetFreezePosition)
      .Field("freezeRotation", &PhysicsBody::GetFreezeRotation, &PhysicsBody::SetFreezeRotation);
}

// Keep the order when adding types: BoolAxes comes before PhysicsBody, whose two freeze fields
// carry glm::bvec3, and Collider comes before the shapes that name it as their base.
void RegisterPhysicsTypes(TypeRegistry& types) {
  // Per-axis switches, as files write them: {"x": false, "y": true, "z": false}.
  types.RecordType<glm::bvec3>("BoolAxes")
      .Field("x", &glm::bvec3::x)
      .Field("y", &glm::bvec3::y)
      .Field("z", &glm::bvec3::z);
  // Collider contributes center and isTrigger; the three shapes below add only their own
  // dimensions and refer to it through Base.
  Collider::Register(types);
  BoxCollider::Register(types);
  SphereCollider::Register(types);
  CapsuleCollider::Register(types);
  PhysicsBody::Register(types);
}

}  // namespace engine
