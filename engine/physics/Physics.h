#pragma once
// engine/physics: collision volumes, moving bodies, trigger contacts and overlap queries.
//
// - Colliders (BoxCollider, SphereCollider, CapsuleCollider) are components: solid volumes block bodies,
//   trigger volumes report contacts through the OnTriggerEnter/Stay/Exit hooks of the components on both sides.
// - PhysicsBody makes a node and the colliders below it move: by velocity (dynamic) or by being placed
//   (kinematic). Every trigger contact needs a body on at least one side.
// - PhysicsWorld is the world's system that steps all of it inside each fixed step and answers queries;
//   Physics below forwards to the current world's one.
// - Layers (CollisionLayers.h): a node's layer, masks for queries, a matrix of which layers interact.
//
// Units: metres, seconds, radians for angular velocity. Ownership: nodes own their colliders and bodies; the
// world owns its PhysicsWorld, which keeps only slots and handles, never ownership. Single-threaded.
#include <optional>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionLayers.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

class TypeRegistry;

// Registers the colliders and the body (fields by their getters and setters) for files and copies.
void RegisterPhysicsTypes(TypeRegistry& types);

// The current world's physics. Calling these with no world alive is a programming error.
class Physics {
 public:
  static PhysicsWorld& Current();
  static std::size_t OverlapSphere(const Vec3& centre, float radius, LayerMask mask, std::vector<Collider*>& out,
                                   TriggerQuery triggers = TriggerQuery::Include) {
    return Current().OverlapSphere(centre, radius, mask, out, triggers);
  }
  static std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                           LayerMask mask = kAllLayers,
                                           TriggerQuery triggers = TriggerQuery::Include) {
    return Current().Raycast(origin, direction, maxDistance, mask, triggers);
  }
  static void SetLayerCollision(int a, int b, bool collide) { Current().SetLayerCollision(a, b, collide); }
  static bool GetLayerCollision(int a, int b) { return Current().GetLayerCollision(a, b); }
};

}  // namespace engine
