#pragma once
// PhysicsWorld: the physics of one world. Colliders and bodies join it while they are active and enabled; it
// keeps their world shapes in a broad-phase grid and the trigger contacts between them. Made on first use
// (World::GetSystem<PhysicsWorld>(), which colliders and bodies call when enabled); the world owns it and runs
// it in every fixed step, after the FixedUpdate hooks.
//
// One step: colliders whose nodes moved are brought up to date (a collider that did not move costs a version
// check); bodies move (pending MovePosition, then velocity x dt); dynamic bodies are pushed out of solid
// colliders of other bodies and of the scene; the trigger contacts are found (a contact needs a trigger on at
// least one side and a body on at least one side; colliders of one body never touch each other); and what
// changed since the last step is reported: every exit first, then the enters, then the stays. For a pair
// (A, B), the components of A's node, and of the node of A's body when that is another node, hear
// OnTriggerX(B), and B's side hears OnTriggerX(A). Only active and enabled components hear.
//
// A solid collider (not of a dynamic body) that joins (created, enabled, its node activated) where a dynamic
// body already stands does not swallow the body: before the push-out of that step the body moves to the nearest clear spot around it in
// the ground plane (FindClearSpot), on walkable ground when a ground test is set, instead of being pushed
// through the nearest face into whatever stands beyond it. A body with no clear spot within reach is left to
// the push-out, with a warning.
//
// A collider that leaves (disabled, deactivated, destroyed) ends its contacts: in the next step the other side
// hears the exit and the leaving side hears nothing. When the collider no longer exists by then, the exit
// names a stand-in collider on a detached node with the vanished node's name, tag and layer; it lives until
// that exit has been reported. Hooks may enable, disable and destroy colliders and bodies and move nodes while
// contacts are reported: the report walks its own list, and the changes show in the next step.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneNode.h"
#include "engine/core/WorldSystem.h"
#include "engine/physics/BroadPhaseGrid.h"
#include "engine/physics/CollisionLayers.h"
#include "engine/physics/ContactSet.h"
#include "engine/physics/ShapeGeometry.h"

namespace engine {

class Collider;
class Component;
class PhysicsBody;
class World;

enum class TriggerQuery : std::uint8_t { Include, Ignore };

struct RaycastHit {
  Collider* collider = nullptr;  // valid until the collider is next disabled or destroyed
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float distance = 0.0f;
};

class PhysicsWorld final : public WorldSystem {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  bool RunsAt(FrameStage stage) const override { return stage == FrameStage::FixedStep; }
  void Step(FrameStage stage, float dt) override;
  void OnWorldEnding() override;

  // --- queries (they see nodes where they are now, also between steps) -----------------------------------
  // Fills `out` with the colliders on the layers of `mask` that overlap the sphere; returns how many.
  std::size_t OverlapSphere(const Vec3& centre, float radius, LayerMask mask, std::vector<Collider*>& out,
                            TriggerQuery triggers = TriggerQuery::Include);
  // The nearest collider the ray meets within maxDistance; colliders the ray starts inside are not hit.
  std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                                    TriggerQuery triggers = TriggerQuery::Include);
  // Brings every collider's world shape up to date with its node; steps and queries do this themselves.
  void SyncTransforms();
  // The nearest spot for `body`'s node, within `reach` metres of where it stands and at its height, where its
  // solid colliders touch no solid collider outside the body and the ground test (if any) passes. Spots are
  // tried on rings 0.25 m apart, first on the side a push would take the body. nullopt when none is clear.
  std::optional<Vec3> FindClearSpot(const PhysicsBody& body, float reach = kClearanceReach);

  // --- settings -----------------------------------------------------------------------------------------
  // How far a body may be moved out of a solid that appears around it, in metres.
  static constexpr float kClearanceReach = 12.0f;
  // Whether a body's node may stand at a point (the navigation mesh says so); unset: anywhere.
  using GroundTest = std::function<bool(const Vec3&)>;
  void SetGroundTest(GroundTest test) { groundTest_ = std::move(test); }
  // Told when a solid collider joins the physics world (its shape is up to date then) and when it leaves it
  // (while it still exists); unset: nobody. It must not change colliders or bodies.
  using SolidWatcher = std::function<void(const Collider&, bool joined)>;
  void SetSolidWatcher(SolidWatcher watcher) { solidWatcher_ = std::move(watcher); }

  void SetLayerCollision(int a, int b, bool collide) { layers_.Set(a, b, collide); }
  bool GetLayerCollision(int a, int b) const { return layers_.Get(a, b); }
  const Vec3& GetGravity() const { return gravity_; }
  void SetGravity(const Vec3& gravity) { gravity_ = gravity; }

  // --- counters for tests and the stats line ------------------------------------------------------------
  std::size_t ColliderCount() const { return liveColliders_; }
  std::size_t BodyCount() const { return liveBodies_; }
  std::size_t ContactCount() const { return contacts_.Pairs().size(); }

 private:
  friend class Collider;
  friend class PhysicsBody;

  enum class SlotState : std::uint8_t { Free, Live, Dead };
  struct ColliderSlot {
    Collider* collider = nullptr;  // dereferenced only while Live
    ObjectId id;
    SceneNode* node = nullptr;  // dereferenced only while Live
    WorldShape shape;
    Aabb bounds;
    std::int32_t body = -1;   // body slot
    std::int32_t watch = -1;  // index in watches_
    std::uint32_t contacts = 0;
    SlotState state = SlotState::Free;
    bool trigger = false;
    bool queued = false;    // in refreshQueue_
    bool reattach = false;  // its body must be looked up again
    bool filed = false;     // in the grid under `bounds`
    std::unique_ptr<SceneNode> standIn;
  };
  struct BodySlot {
    PhysicsBody* body = nullptr;
    SceneNode* node = nullptr;
    std::vector<std::uint32_t> colliders;  // live collider slots attached to it
  };
  // The per-step check of every collider's node, kept dense.
  struct Watch {
    const SceneNode* node;
    std::uint32_t version;
    std::uint32_t slot;
  };
  enum class ContactEvent : std::uint8_t { Enter, Stay, Exit };
  struct Side {
    Ref<Collider> collider;
    Ref<SceneNode> bodyNode;  // the body's node when it is not the collider's own
    ObjectId id;              // the collider's, to find its stand-in if it vanishes during the report
    std::uint32_t slot = 0;
    bool hears = false;
  };
  struct PendingEvent {
    ContactEvent kind;
    Side a;
    Side b;
  };

  // Called by Collider and PhysicsBody.
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Vanishing(Collider& collider);  // its OnDestroy: the object goes now
  void MarkDirty(Collider& collider);
  void Register(PhysicsBody& body);
  void Unregister(PhysicsBody& body);

  std::uint32_t AllocateSlot();
  void FreeSlot(std::uint32_t index);
  void Queue(std::uint32_t index, bool reattach);
  void Refresh(std::uint32_t index, bool reattach);
  void RefreshBody(std::int32_t body);
  void Attach(std::uint32_t index, std::int32_t body);
  std::int32_t FindBodyFor(const SceneNode& node);
  bool Interact(const ColliderSlot& a, const ColliderSlot& b) const;

  void MoveBodies(float dt);
  void ClearArrivals();
  bool Blocked(std::int32_t body, const Vec3& offset, Vec3* away);
  void ResolveSolids();
  void FindContacts();
  void CollectEvents();
  Side SideOf(std::uint32_t index) const;
  void ReleaseDeadSlots();
  void Dispatch();
  Collider* Resolve(const Side& side) const;
  void Deliver(ContactEvent kind, const Side& side, const Side& other);

  std::vector<ColliderSlot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<Watch> watches_;
  std::vector<std::uint32_t> refreshQueue_;
  std::vector<std::uint32_t> deadSlots_;  // left with contacts still to end
  std::vector<BodySlot> bodies_;
  std::vector<std::int32_t> freeBodies_;
  std::vector<std::pair<const SceneNode*, std::int32_t>> bodyIndex_;  // sorted by node, for attachment
  bool bodyIndexStale_ = false;
  BroadPhaseGrid grid_;
  ContactSet contacts_;
  LayerCollisionMatrix layers_;
  Vec3 gravity_{0.0f, -9.81f, 0.0f};
  std::vector<std::uint32_t> candidates_;
  std::vector<std::uint32_t> clearanceCandidates_;
  std::vector<std::pair<std::uint32_t, ObjectId>> arrivals_;  // solid colliders that joined since the last step
  std::vector<std::int32_t> arrivedOn_;                       // bodies they landed on
  std::vector<std::int32_t> arrivedBodies_;                   // bodies that joined with them
  GroundTest groundTest_;
  SolidWatcher solidWatcher_;
  std::vector<std::uint32_t> queryCandidates_;
  std::vector<PendingEvent> events_;
  std::vector<Ref<Component>> receivers_;
  std::vector<std::unique_ptr<SceneNode>> standInsInFlight_;
  std::size_t liveColliders_ = 0;
  std::size_t liveBodies_ = 0;
  bool ending_ = false;
};

}  // namespace engine
