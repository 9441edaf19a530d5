/*
 * Requests to move a body take one of two paths, chosen by whether slot_ holds an index. A
 * registered body stores the target for the next physics step, while an unregistered one writes
 * straight to its node.
 */
#include "engine/physics/PhysicsBody.h"

#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Vec3 PhysicsBody::GetPosition() const { return GetNode().GetPosition(); }

void PhysicsBody::MovePosition(const Vec3& position) {
  if (slot_ < 0) {
    GetNode().SetPosition(position);
    return;
  }
  pendingPosition_ = position;
}

void PhysicsBody::MoveRotation(const Quat& rotation) {
  if (slot_ < 0) {
    GetNode().SetRotation(rotation);
    return;
  }
  pendingRotation_ = rotation;
}

void PhysicsBody::OnEnable() {
  if (World* world = GetWorld()) world->GetSystem<PhysicsWorld>().Register(*this);
}

void PhysicsBody::OnDisable() {
  // A move asked for before the body left still happens.
  if (pendingPosition_) GetNode().SetPosition(*pendingPosition_);
  if (pendingRotation_) GetNode().SetRotation(*pendingRotation_);
  pendingPosition_.reset();
  pendingRotation_.reset();
  // An index of zero or more came from a PhysicsWorld, so GetWorld() is dereferenced without a
  // check.
  if (slot_ < 0) return;
  if (PhysicsWorld* physics = GetWorld()->FindSystem<PhysicsWorld>()) physics->Unregister(*this);
}

}  // namespace engine
