/*
 * Gives colliders and bodies slots that refer to each other by index, and runs the fixed step over
 * them. An index can pass to a new owner, so anything that outlives a call also keeps the object
 * id. Refresh is the one place that stores a world shape and files it in the grid, and the grid is
 * only as current as the last Refresh. Within a step, contact changes are first copied into
 * events_, then departed slots are recycled, and the trigger hooks run last, once the step has
 * finished walking its own lists.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

// Push-out passes per body and step: enough for a corner (two walls) plus a floor.
constexpr int kSolverPasses = 4;

// Zeroes the flagged axes: (0.3, 0.1, 0) with y frozen becomes (0.3, 0, 0).
Vec3 WithoutFrozen(Vec3 v, const glm::bvec3& frozen) {
  for (int i = 0; i < 3; ++i) {
    if (frozen[i]) v[i] = 0.0f;
  }
  return v;
}

// Nodes at the top of the scene have the (fixed) scene root above them: their world position is their local
// one, which spares SetPosition its matrix inverse on every step of every body.
void PlaceAt(SceneNode& node, const Vec3& position) {
  if (node.GetParent() == nullptr) {
    node.SetLocalPosition(position);
  } else {
    node.SetPosition(position);
  }
}

}  // namespace

PhysicsWorld::PhysicsWorld(World&) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::OnWorldEnding() {
  // Every node goes next; colliders and bodies leaving now need no bookkeeping.
  ending_ = true;
  events_.clear();
  standInsInFlight_.clear();
  for (ColliderSlot& slot : slots_) slot.standIn.reset();
}

// --- membership -----------------------------------------------------------------------------------------

std::uint32_t PhysicsWorld::AllocateSlot() {
  // Reuses the slot freed last before growing the vector. Growth can move every slot, so a
  // ColliderSlot reference must not be held across this call.
  if (!freeSlots_.empty()) {
    const std::uint32_t index = freeSlots_.back();
    freeSlots_.pop_back();
    return index;
  }
  slots_.emplace_back();
  return static_cast<std::uint32_t>(slots_.size() - 1);
}

// Expects a slot that is out of the grid, the watch list and its body's list, and that no contact
// still counts. Shape and bounds keep their old values; clearing filed makes the next owner's
// first Refresh store its own. An index left in refreshQueue_ is harmless, because SyncTransforms
// skips slots whose queued flag is off.
void PhysicsWorld::FreeSlot(std::uint32_t index) {
  ColliderSlot& slot = slots_[index];
  slot.collider = nullptr;
  slot.id = {};
  slot.node = nullptr;
  slot.body = -1;
  slot.watch = -1;
  slot.contacts = 0;
  slot.state = SlotState::Free;
  slot.queued = false;
  slot.reattach = false;
  slot.filed = false;
  slot.standIn.reset();
  freeSlots_.push_back(index);
}

void PhysicsWorld::Register(Collider& collider) {
  if (ending_) return;
  ENGINE_ASSERT(collider.slot_ < 0, "a collider joined the physics world twice");
  const std::uint32_t index = AllocateSlot();
  ColliderSlot& slot = slots_[index];
  slot.collider = &collider;
  slot.id = collider.GetObjectId();
  slot.node = &collider.GetNode();
  slot.state = SlotState::Live;
  // The watch entry must exist before Refresh, which writes the node's version into it.
  slot.watch = static_cast<std::int32_t>(watches_.size());
  watches_.push_back({slot.node, slot.node->GetTransformVersion(), index});
  collider.slot_ = static_cast<std::int32_t>(index);
  ++liveColliders_;
  // At once, so that a query made right after enabling sees it.
  Refresh(index, true);
  if (!slot.trigger) {
    // The trigger flag tested here was set by the Refresh above. The id goes along with the index
    // because the collider may leave, and its slot be reused, before the step reads the list.
    arrivals_.emplace_back(index, slot.id);
    if (solidWatcher_) solidWatcher_(collider, true);
  }
}

// Takes the collider out of the grid, the watch list and its body, then frees the slot or keeps it
// as Dead until its contacts have ended.
void PhysicsWorld::Unregister(Collider& collider) {
  const auto index = static_cast<std::uint32_t>(collider.slot_);
  collider.slot_ = -1;
  if (ending_) return;
  ColliderSlot& slot = slots_[index];
  // Told first, while the slot, its node and its shape are still in place.
  if (!slot.trigger && solidWatcher_) solidWatcher_(collider, false);
  grid_.Remove(index);
  slot.filed = false;
  const auto watch = static_cast<std::size_t>(slot.watch);
  // The last watch fills the gap and its slot learns the new position, which keeps the list dense.
  // If the removed watch is the last one, it is written onto itself, and the slot's index is reset
  // below.
  watches_[watch] = watches_.back();
  slots_[watches_[watch].slot].watch = static_cast<std::int32_t>(watch);
  watches_.pop_back();
  Attach(index, -1);
  slot.watch = -1;
  slot.node = nullptr;
  slot.state = SlotState::Dead;
  --liveColliders_;
  // Contact pairs name colliders by slot index, so a slot that still has contacts must not be
  // reused until CollectEvents has counted their exits.
  if (slot.contacts == 0) {
    FreeSlot(index);
  } else {
    deadSlots_.push_back(index);
  }
}

void PhysicsWorld::Vanishing(Collider& collider) {
  if (ending_) return;
  // A collider disabled earlier has already lost its slot_, yet its Dead slot may still wait for
  // exits. That is why the search below goes by object id rather than by slot_.
  if (collider.slot_ >= 0) Unregister(collider);
  for (const std::uint32_t index : deadSlots_) {
    ColliderSlot& slot = slots_[index];
    if (slot.id != collider.GetObjectId() || slot.standIn != nullptr) continue;
    // The exits still to come need a collider to name; this one is freed before the next step.
    const SceneNode& node = collider.GetNode();
    auto standIn = SceneNode::CreateDetached(node.GetName());
    standIn->SetTag(node.GetTag());
    standIn->SetLayer(node.GetLayer());
    standIn->SetPosition(slot.shape.Centre());
    auto& sphere = standIn->AddComponent<SphereCollider>();
    sphere.SetRadius(0.0f);
    sphere.SetTrigger(slot.trigger);
    slot.standIn = std::move(standIn);
  }
}

// The collider must have joined already, since its slot_ is used as an index without a check.
void PhysicsWorld::MarkDirty(Collider& collider) { Queue(static_cast<std::uint32_t>(collider.slot_), false); }

void PhysicsWorld::Queue(std::uint32_t index, bool reattach) {
  ColliderSlot& slot = slots_[index];
  // The flag sticks even when the slot is already queued: Queue(5, false) followed by Queue(5,
  // true) leaves one entry that looks up the body again.
  slot.reattach = slot.reattach || reattach;
  if (slot.queued) return;
  slot.queued = true;
  refreshQueue_.push_back(index);
}

void PhysicsWorld::Register(PhysicsBody& body) {
  if (ending_) return;
  ENGINE_ASSERT(body.slot_ < 0, "a body joined the physics world twice");
  std::int32_t index;
  if (!freeBodies_.empty()) {
    index = freeBodies_.back();
    freeBodies_.pop_back();
  } else {
    index = static_cast<std::int32_t>(bodies_.size());
    bodies_.emplace_back();
  }
  BodySlot& slot = bodies_[static_cast<std::size_t>(index)];
  slot.body = &body;
  slot.node = &body.GetNode();
  body.slot_ = index;
  // The index is rebuilt at the next lookup, so enabling many bodies in a row costs a single sort.
  bodyIndexStale_ = true;
  ++liveBodies_;
  // Colliders below the body may belong to it now.
  slot.node->Walk(
      [this](SceneNode& n) {
        for (std::size_t i = 0; i < n.GetComponentCount(); ++i) {
          auto* c = dynamic_cast<Collider*>(&n.GetComponentAt(i));
          // Only queued here; the lookup waits for the next SyncTransforms, which picks the
          // nearest body above each collider, not necessarily this one.
          if (c != nullptr && c->slot_ >= 0) Queue(static_cast<std::uint32_t>(c->slot_), true);
        }
      },
      false);
}

void PhysicsWorld::Unregister(PhysicsBody& body) {
  const std::int32_t index = body.slot_;
  body.slot_ = -1;
  if (ending_) return;
  BodySlot& slot = bodies_[static_cast<std::size_t>(index)];
  // Its colliders may belong to a body further up now.
  for (const std::uint32_t c : slot.colliders) {
    // Written directly instead of through Attach, which would remove entries from the very list
    // this loop walks.
    slots_[c].body = -1;
    Queue(c, true);
  }
  slot.colliders.clear();
  slot.body = nullptr;
  slot.node = nullptr;
  freeBodies_.push_back(index);
  bodyIndexStale_ = true;
  --liveBodies_;
}

// --- world shapes and attachment --------------------------------------------------------------------------

std::int32_t PhysicsWorld::FindBodyFor(const SceneNode& node) {
  // Walks up from the node itself and returns the first body met, so with nested bodies the
  // innermost one owns the collider. The result is -1 when no node on the way up has a body.
  if (bodyIndexStale_) {
    bodyIndex_.clear();
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
      if (bodies_[i].body != nullptr) bodyIndex_.emplace_back(bodies_[i].node, static_cast<std::int32_t>(i));
    }
    std::sort(bodyIndex_.begin(), bodyIndex_.end());
    bodyIndexStale_ = false;
  }
  if (bodyIndex_.empty()) return -1;
  for (const SceneNode* n = &node; n != nullptr; n = n->GetParent()) {
    // Body indices start at 0, so the pair (n, -1) sorts just before the entry for n, and
    // lower_bound lands on that entry if there is one.
    auto it = std::lower_bound(bodyIndex_.begin(), bodyIndex_.end(), std::make_pair(n, std::int32_t{-1}));
    if (it != bodyIndex_.end() && it->first == n) return it->second;
  }
  return -1;
}

// Keeps the slot's body and the body's collider list in agreement; -1 detaches. Removal swaps in
// the last entry, so the order of the list is not kept and nobody may be walking it during a
// change.
void PhysicsWorld::Attach(std::uint32_t index, std::int32_t body) {
  ColliderSlot& slot = slots_[index];
  if (slot.body == body) return;
  if (slot.body >= 0) {
    auto& list = bodies_[static_cast<std::size_t>(slot.body)].colliders;
    auto it = std::find(list.begin(), list.end(), index);
    if (it != list.end()) {
      *it = list.back();
      list.pop_back();
    }
  }
  slot.body = body;
  if (body >= 0) bodies_[static_cast<std::size_t>(body)].colliders.push_back(index);
}

// Needs a Live slot with a watch. The version is stored even when the shape turns out unchanged,
// otherwise SyncTransforms would come back to this node on every call.
void PhysicsWorld::Refresh(std::uint32_t index, bool reattach) {
  ColliderSlot& slot = slots_[index];
  // A moved node may also have a new parent, hence a new body.
  if (reattach || slot.reattach) Attach(index, FindBodyFor(*slot.node));
  slot.reattach = false;
  // The step and the queries read this cached flag, so a change of the collider's trigger setting
  // takes effect at the next Refresh.
  slot.trigger = slot.collider->IsTrigger();
  const WorldShape shape = slot.collider->GetWorldShape();
  // Read after the pose: reading it cleaned the node, so any later move bumps the version again.
  watches_[static_cast<std::size_t>(slot.watch)].version = slot.node->GetTransformVersion();
  // A node touched without moving (set to where it was, spun about a sphere's centre) keeps its place.
  if (slot.filed && shape == slot.shape) return;
  slot.shape = shape;
  slot.bounds = BoundsOf(slot.shape);
  slot.filed = true;
  grid_.Set(index, slot.bounds);
}

// Passes false because Attach could change the list being walked. This relies on SyncTransforms
// having dealt with pending reattach flags earlier in the step.
void PhysicsWorld::RefreshBody(std::int32_t body) {
  for (const std::uint32_t c : bodies_[static_cast<std::size_t>(body)].colliders) Refresh(c, false);
}

void PhysicsWorld::SyncTransforms() {
  if (ending_) return;
  // The queue carries changes that a node's version need not show, such as a body joining or
  // leaving above the collider; the watches below catch moved nodes.
  for (std::size_t i = 0; i < refreshQueue_.size(); ++i) {
    const std::uint32_t index = refreshQueue_[i];
    ColliderSlot& slot = slots_[index];
    // A slot freed and reused since it was queued can be listed twice. The first entry clears the
    // flag, so the second is skipped.
    if (!slot.queued) continue;
    slot.queued = false;
    if (slot.state == SlotState::Live) Refresh(index, false);
  }
  refreshQueue_.clear();
  for (const Watch& w : watches_) {
    if (w.node->GetTransformVersion() != w.version) Refresh(w.slot, true);
  }
}

// Reads the layers from the nodes, so both slots must be Live.
bool PhysicsWorld::Interact(const ColliderSlot& a, const ColliderSlot& b) const {
  return layers_.Get(a.node->GetLayer(), b.node->GetLayer());
}

// --- the step ---------------------------------------------------------------------------------------------

void PhysicsWorld::Step(FrameStage stage, float dt) {
  if (ending_ || stage != FrameStage::FixedStep) return;
  // Comes first so that the bodies move with the right colliders attached and every later phase
  // starts from current shapes.
  SyncTransforms();
  MoveBodies(dt);
  ClearArrivals();
  ResolveSolids();
  FindContacts();
  CollectEvents();
  // Must run before Dispatch. A collider that a hook removes may still hold contacts, and its slot
  // has to last until the next step has counted those exits.
  ReleaseDeadSlots();
  Dispatch();
}

void PhysicsWorld::MoveBodies(float dt) {
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    BodySlot& slot = bodies_[i];
    if (slot.body == nullptr) continue;
    PhysicsBody& body = *slot.body;
    SceneNode& node = *slot.node;
    bool moved = false;
    // Pending moves apply to kinematic and dynamic bodies alike and ignore the frozen axes, which
    // only limit velocities and pushes.
    if (body.pendingPosition_) {
      PlaceAt(node, *body.pendingPosition_);
      body.pendingPosition_.reset();
      moved = true;
    }
    if (body.pendingRotation_) {
      node.SetRotation(*body.pendingRotation_);
      body.pendingRotation_.reset();
      moved = true;
    }
    if (!body.kinematic_) {
      Vec3 v = body.velocity_;
      // Gravity enters the velocity before the velocity moves the body. From rest with the default
      // gravity and dt = 0.02, v.y becomes -0.1962 and the body drops 0.003924 in that same step.
      if (body.useGravity_) v += gravity_ * dt;
      v = WithoutFrozen(v, body.freezePosition_);
      // Stored after the frozen axes are cleared, so gravity does not pile up unseen on an axis
      // that cannot move.
      body.velocity_ = v;
      if (v != Vec3(0.0f)) {
        PlaceAt(node, node.GetPosition() + v * dt);
        moved = true;
      }
      const Vec3 w = WithoutFrozen(body.angularVelocity_, body.freezeRotation_);
      body.angularVelocity_ = w;
      const float speed = glm::length(w);
      // A zero speed has no axis, and w / speed would divide by zero.
      if (speed > 0.0f) {
        // The turn is multiplied on the left, so it goes about world axes: w = (0, 2, 0) with dt =
        // 0.02 adds 0.04 radians about the world's y axis.
        node.SetRotation(glm::angleAxis(speed * dt, w / speed) * node.GetRotation());
        moved = true;
      }
    }
    // Files the new shapes in the grid, which the following phases query without another sync.
    if (moved) RefreshBody(static_cast<std::int32_t>(i));
  }
}

void PhysicsWorld::ResolveSolids() {
  for (std::size_t b = 0; b < bodies_.size(); ++b) {
    BodySlot& bodySlot = bodies_[b];
    // Kinematic bodies are never pushed themselves, but they stay in the grid and push dynamic
    // ones.
    if (bodySlot.body == nullptr || bodySlot.body->kinematic_) continue;
    PhysicsBody& body = *bodySlot.body;
    SceneNode& node = *bodySlot.node;
    const auto self = static_cast<std::int32_t>(b);
    // Each push takes effect at once, and the next candidate is tested against the moved shape. A
    // push out of one wall can lead into another, so the passes repeat until one of them pushes
    // nothing or the limit is reached.
    for (int pass = 0; pass < kSolverPasses; ++pass) {
      bool pushed = false;
      for (std::size_t k = 0; k < bodySlot.colliders.size(); ++k) {
        const std::uint32_t ci = bodySlot.colliders[k];
        if (slots_[ci].trigger) continue;
        candidates_.clear();
        // The list is taken at the position before any push from it; neighbours reached only by
        // being pushed turn up in the next pass.
        grid_.Query(slots_[ci].bounds, candidates_);
        for (const std::uint32_t oi : candidates_) {
          const ColliderSlot& other = slots_[oi];
          if (oi == ci || other.state != SlotState::Live || other.trigger || other.body == self) continue;
          if (!Interact(slots_[ci], other)) continue;
          const std::optional<Separation> sep = Separate(slots_[ci].shape, other.shape);
          if (!sep) continue;
          Vec3 push = sep->normal * sep->depth;
          // Two dynamic bodies share the push; each moves half when its own turn comes.
          if (other.body >= 0 && !bodies_[static_cast<std::size_t>(other.body)].body->kinematic_) push *= 0.5f;
          push = WithoutFrozen(push, body.freezePosition_);
          // The limit is on the squared length, so pushes shorter than 1e-7 are dropped. This also
          // covers a push lying wholly along frozen axes, which would otherwise use up passes
          // without moving anything.
          if (glm::dot(push, push) < 1e-14f) continue;
          PlaceAt(node, node.GetPosition() + push);
          RefreshBody(self);
          pushed = true;
          // Only the part of the velocity that runs into the surface is removed, so the body
          // slides on: (3, -2, 0) against normal (0, 1, 0) gives into = -2 and leaves (3, 0, 0).
          const float into = glm::dot(body.velocity_, sep->normal);
          if (into < 0.0f) body.velocity_ = WithoutFrozen(body.velocity_ - sep->normal * into, body.freezePosition_);
        }
      }
      if (!pushed) break;
    }
  }
}

// Starts from the bodies' colliders only, so two scene colliders are never paired. When colliders
// 3 and 7 belong to two bodies, the pair is kept from 3's side and skipped from 7's; against a
// scene collider the index order does not matter.
void PhysicsWorld::FindContacts() {
  contacts_.BeginStep();
  for (std::size_t b = 0; b < bodies_.size(); ++b) {
    const BodySlot& bodySlot = bodies_[b];
    if (bodySlot.body == nullptr) continue;
    const auto self = static_cast<std::int32_t>(b);
    for (const std::uint32_t ci : bodySlot.colliders) {
      const ColliderSlot& mine = slots_[ci];
      candidates_.clear();
      grid_.Query(mine.bounds, candidates_);
      for (const std::uint32_t oi : candidates_) {
        const ColliderSlot& other = slots_[oi];
        if (oi == ci || other.state != SlotState::Live || other.body == self) continue;
        // A pair of two bodies' colliders is seen from both bodies: keep one sighting.
        if (other.body >= 0 && oi < ci) continue;
        // Pairs of two solids are the business of ResolveSolids and raise no events.
        if (!mine.trigger && !other.trigger) continue;
        if (!Interact(mine, other)) continue;
        if (ShapesOverlap(mine.shape, other.shape)) contacts_.Add(ci, oi);
      }
    }
  }
  contacts_.EndStep();
}

// Describes one end of a contact through Refs instead of pointers, because hooks called earlier in
// the report may destroy what later events name. Only a Live slot hears; a departed one is merely
// named.
PhysicsWorld::Side PhysicsWorld::SideOf(std::uint32_t index) const {
  const ColliderSlot& slot = slots_[index];
  Side side;
  side.id = slot.id;
  side.slot = index;
  if (slot.state == SlotState::Live) {
    side.collider = Ref<Collider>(slot.collider);
    side.hears = true;
    if (slot.body >= 0) {
      SceneNode* bodyNode = bodies_[static_cast<std::size_t>(slot.body)].node;
      // Left empty when the body sits on the collider's own node, so that node's components are
      // not called twice.
      if (bodyNode != slot.node) side.bodyNode = Ref<SceneNode>(bodyNode);
    }
  } else if (ObjectTable::IsAlive(slot.id)) {
    // A Dead slot's pointer may dangle, so it is used only once the object table confirms that the
    // id is still alive.
    side.collider = Ref<Collider>(slot.collider);
  } else if (slot.standIn != nullptr) {
    side.collider = Ref<Collider>(slot.standIn->GetComponent<Collider>());
  }
  return side;
}

void PhysicsWorld::CollectEvents() {
  events_.clear();
  // Exits first: a collider that left and came back within one step must end up inside.
  for (const ContactSet::Pair p : contacts_.Exited()) {
    const std::uint32_t a = ContactSet::First(p);
    const std::uint32_t b = ContactSet::Second(p);
    // These counts decide whether a departing collider's slot can be freed at once. They must
    // reach zero for Dead slots here, before ReleaseDeadSlots checks them.
    --slots_[a].contacts;
    --slots_[b].contacts;
    events_.push_back({ContactEvent::Exit, SideOf(a), SideOf(b)});
  }
  for (const ContactSet::Pair p : contacts_.Entered()) {
    const std::uint32_t a = ContactSet::First(p);
    const std::uint32_t b = ContactSet::Second(p);
    ++slots_[a].contacts;
    ++slots_[b].contacts;
    events_.push_back({ContactEvent::Enter, SideOf(a), SideOf(b)});
  }
  for (const ContactSet::Pair p : contacts_.Stayed()) {
    events_.push_back({ContactEvent::Stay, SideOf(ContactSet::First(p)), SideOf(ContactSet::Second(p))});
  }
}

void PhysicsWorld::ReleaseDeadSlots() {
  for (const std::uint32_t index : deadSlots_) {
    ColliderSlot& slot = slots_[index];
    ENGINE_ASSERT(slot.contacts == 0, "a departed collider kept a contact");
    if (slot.standIn != nullptr) standInsInFlight_.push_back(std::move(slot.standIn));
    FreeSlot(index);
  }
  deadSlots_.clear();
}

void PhysicsWorld::Dispatch() {
  for (std::size_t i = 0; i < events_.size(); ++i) {
    const PendingEvent& e = events_[i];
    // Side a hears before side b, and a side that has left is skipped.
    if (e.a.hears) Deliver(e.kind, e.a, e.b);
    if (e.b.hears) Deliver(e.kind, e.b, e.a);
  }
  events_.clear();
  standInsInFlight_.clear();
}

Collider* PhysicsWorld::Resolve(const Side& side) const {
  if (Collider* c = side.collider.Get()) return c;
  // Destroyed by an earlier hook of this report: its slot holds its stand-in until the next step.
  const ColliderSlot& slot = slots_[side.slot];
  // The id check keeps a slot that has since gone to another collider from answering for the old
  // one.
  if (slot.state == SlotState::Dead && slot.id == side.id && slot.standIn != nullptr) {
    return slot.standIn->GetComponent<Collider>();
  }
  return nullptr;
}

void PhysicsWorld::Deliver(ContactEvent kind, const Side& side, const Side& other) {
  // The hearing side's own collider must still exist: a hook may have destroyed it at once.
  Collider* self = side.collider.Get();
  if (self == nullptr || Resolve(other) == nullptr) return;
  // Hooks may add or remove components; call those that were there when the event came up.
  receivers_.clear();
  // Components are kept as Refs, so one destroyed by an earlier hook reads as null in the loop
  // below instead of dangling.
  auto collect = [this](SceneNode& node) {
    for (std::size_t i = 0; i < node.GetComponentCount(); ++i) receivers_.emplace_back(node.GetComponentAt(i));
  };
  collect(self->GetNode());
  if (SceneNode* bodyNode = side.bodyNode.Get()) collect(*bodyNode);
  for (std::size_t i = 0; i < receivers_.size(); ++i) {
    Component* c = receivers_[i].Get();
    // Checked just before each call, since a hook called earlier in this loop may have disabled
    // the component.
    if (c == nullptr || !c->IsActiveAndEnabled()) continue;
    Collider* o = Resolve(other);
    if (o == nullptr) return;
    switch (kind) {
      case ContactEvent::Enter: c->OnTriggerEnter(*o); break;
      case ContactEvent::Stay: c->OnTriggerStay(*o); break;
      case ContactEvent::Exit: c->OnTriggerExit(*o); break;
    }
  }
}

// --- queries ----------------------------------------------------------------------------------------------

std::size_t PhysicsWorld::OverlapSphere(const Vec3& centre, float radius, LayerMask mask,
                                        std::vector<Collider*>& out, TriggerQuery triggers) {
  // Emptied before the early return, so the caller never reads results of an earlier query.
  out.clear();
  if (ending_) return 0;
  SyncTransforms();
  const WorldShape probe = WorldShape::Sphere(centre, radius);
  queryCandidates_.clear();
  grid_.Query(BoundsOf(probe), queryCandidates_);
  for (const std::uint32_t index : queryCandidates_) {
    const ColliderSlot& slot = slots_[index];
    if (slot.state != SlotState::Live) continue;
    if (triggers == TriggerQuery::Ignore && slot.trigger) continue;
    if (!MaskHasLayer(mask, slot.node->GetLayer())) continue;
    // The grid only narrows the search by bounds; this exact test decides.
    if (ShapesOverlap(probe, slot.shape)) out.push_back(slot.collider);
  }
  return out.size();
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                LayerMask mask, TriggerQuery triggers) {
  const float length = glm::length(direction);
  // Written as a negated comparison so that a NaN distance is rejected along with zero and
  // negative ones. The length check prevents a division by almost zero below.
  if (ending_ || length < 1e-12f || !(maxDistance > 0.0f)) return std::nullopt;
  // Distances are measured along the unit direction, so (0, 0, 5) and (0, 0, 1) give the same
  // hits.
  const Vec3 dir = direction / length;
  SyncTransforms();
  queryCandidates_.clear();
  grid_.QueryRay(origin, dir, maxDistance, queryCandidates_);
  std::optional<RaycastHit> best;
  float reach = maxDistance;
  for (const std::uint32_t index : queryCandidates_) {
    const ColliderSlot& slot = slots_[index];
    if (slot.state != SlotState::Live) continue;
    if (triggers == TriggerQuery::Ignore && slot.trigger) continue;
    if (!MaskHasLayer(mask, slot.node->GetLayer())) continue;
    const std::optional<ShapeRayHit> hit = RaycastShape(slot.shape, origin, dir, reach);
    if (!hit) continue;
    // Each hit shortens the reach for the remaining candidates. After a hit at 8, shapes further
    // away no longer count, so the last hit accepted is the nearest whatever the order of the
    // candidates.
    reach = hit->distance;
    best = RaycastHit{slot.collider, origin + dir * hit->distance, hit->normal, hit->distance};
  }
  return best;
}

}  // namespace engine
