/*
 * Ties a collider to the physics world as it is enabled, changed, disabled and destroyed, and
 * supplies the frame that concrete shapes build from. While slot_ is negative the collider is
 * unregistered, and changes need no notice.
 */
#include "engine/physics/Collider.h"

#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Collider::SetCenter(const Vec3& center) {
  center_ = center;
  ShapeChanged();
}

void Collider::SetTrigger(bool trigger) {
  trigger_ = trigger;
  ShapeChanged();
}

int Collider::GetLayer() const { return GetNode().GetLayer(); }
const std::string& Collider::GetTag() const { return GetNode().GetTag(); }
bool Collider::CompareTag(std::string_view tag) const { return GetNode().CompareTag(tag); }

// Starts at the collider's own node and climbs. An inactive or disabled body is passed over, so
// one further up can be found instead.
PhysicsBody* Collider::GetAttachedBody() const {
  for (const SceneNode* n = &GetNode(); n != nullptr; n = n->GetParent()) {
    for (std::size_t i = 0; i < n->GetComponentCount(); ++i) {
      auto* body = dynamic_cast<PhysicsBody*>(&n->GetComponentAt(i));
      if (body != nullptr && body->IsActiveAndEnabled()) return body;
    }
  }
  return nullptr;
}

void Collider::ShapeChanged() {
  if (slot_ < 0) return;
  if (PhysicsWorld* physics = GetWorld()->FindSystem<PhysicsWorld>()) physics->MarkDirty(*this);
}

void Collider::OnEnable() {
  if (World* world = GetWorld()) world->GetSystem<PhysicsWorld>().Register(*this);
}

void Collider::OnDisable() {
  if (slot_ < 0) return;
  if (PhysicsWorld* physics = GetWorld()->FindSystem<PhysicsWorld>()) physics->Unregister(*this);
}

void Collider::OnDestroy() {
  if (World* world = GetWorld()) {
    if (PhysicsWorld* physics = world->FindSystem<PhysicsWorld>()) physics->Vanishing(*this);
  }
}

// Scale is a column's length, so it is never negative; a mirrored axis shows in the direction
// instead. Column (0, 0, -2) gives scale 2 and axis (0, 0, -1).
Collider::Frame Collider::FrameOf(const Mat4& m) {
  Frame f;
  for (int i = 0; i < 3; ++i) {
    const Vec3 column(m[i]);
    const float len = glm::length(column);
    f.scale[i] = len;
    Vec3 unit(0.0f);
    unit[i] = 1.0f;
    // A column scaled to nothing has no direction, so the matching unit axis stands in and avoids
    // a division by zero.
    f.axes[i] = len > 1e-12f ? column / len : unit;
  }
  return f;
}

}  // namespace engine
