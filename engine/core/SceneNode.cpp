/*
 * Implements the scene tree: who owns whom, which nodes are active, and where they stand. A node
 * owns its children and components through unique_ptr, while parent_ and world_ are plain back
 * pointers, so re-parenting moves the owning pointer from one list to another. Changes of activity
 * or membership first settle the flags of the whole subtree and only then tell the World. Pose
 * setters store local values and mark the subtree dirty; world matrices are rebuilt when next
 * read, parents before children.
 */
#include "engine/core/SceneNode.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/Assert.h"
#include "engine/core/World.h"

namespace engine {

std::unique_ptr<SceneNode> SceneNode::CreateDetached(std::string name) {
  return std::unique_ptr<SceneNode>(new SceneNode(std::move(name)));
}

SceneNode::SceneNode(std::string name) : name_(std::move(name)) {}

SceneNode::~SceneNode() {
  // Hooks have run already (World::DestroyNodeNow) or never will (a detached tree); just free.
  components_.clear();
  children_.clear();
}

void SceneNode::SetLayer(int layer) {
  ENGINE_ASSERT(layer >= 0 && layer < 32, "layers are 0..31");
  layer_ = layer;
}

// --- activity ---------------------------------------------------------------------------------------------

void SceneNode::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy(parent_ == nullptr || parent_->activeInHierarchy_);
}

void SceneNode::RefreshActiveInHierarchy(bool parentActive) {
  const bool now = activeSelf_ && parentActive;
  // Switching on a node under an inactive parent sets activeSelf_ but leaves the combined state
  // false, so this returns and the World hears nothing; the setting counts once the parent becomes
  // active.
  if (now == activeInHierarchy_) return;
  // The whole subtree takes its new state before any hook runs, so a hook sees its children as they now are.
  RefreshActiveFlagsSilently(parentActive);
  if (world_ == nullptr) return;
  if (now) {
    world_->OnTreeEntered(*this);
  } else {
    DeliverDeactivation();
  }
}

void SceneNode::DeliverDeactivation() {
  // This node was active until now, and so was every descendant whose own flags are all on.
  world_->OnNodeDeactivated(*this);
  // The combined flags are already false here, so activeSelf_ tells which branches were active; a
  // child that was itself off is skipped with its subtree. Indexing and rereading the size keep
  // the loop valid if the list grows during the calls.
  for (std::size_t i = 0; i < children_.size(); ++i) {
    if (children_[i]->activeSelf_) children_[i]->DeliverDeactivation();
  }
}

void SceneNode::RefreshActiveFlagsSilently(bool parentActive) {
  activeInHierarchy_ = activeSelf_ && parentActive;
  for (auto& child : children_) child->RefreshActiveFlagsSilently(activeInHierarchy_);
}

void SceneNode::SetWorldRecursive(World* world) {
  world_ = world;
  for (auto& child : children_) child->SetWorldRecursive(world);
}

// --- hierarchy --------------------------------------------------------------------------------------------

SceneNode* SceneNode::GetParent() const { return parent_ != nullptr && !parent_->isSceneRoot_ ? parent_ : nullptr; }

SceneNode& SceneNode::GetChild(std::size_t index) const {
  ENGINE_ASSERT(index < children_.size(), "child index out of range");
  return *children_[index];
}

void SceneNode::DetachFromParent(std::unique_ptr<SceneNode>& out) {
  ENGINE_ASSERT(parent_ != nullptr, "detaching a node that has no parent");
  auto& siblings = parent_->children_;
  // From the back: removing children last first (DestroyAllChildren) then costs nothing per child.
  auto found = std::find_if(siblings.rbegin(), siblings.rend(), [this](auto& c) { return c.get() == this; });
  ENGINE_ASSERT(found != siblings.rend(), "node missing from its parent's children");
  // A reverse iterator's base() lies one past its element, hence the extra step: for a node at
  // index 2, found.base() is index 3 and next(found).base() is index 2.
  const auto it = std::next(found).base();
  out = std::move(*it);
  // The pointer has been moved out already, so this erases an empty slot and does not free the
  // node.
  siblings.erase(it);
  parent_ = nullptr;
}

SceneNode& SceneNode::AddChild(std::unique_ptr<SceneNode> child) {
  ENGINE_ASSERT(child != nullptr && child->parent_ == nullptr && child->world_ == nullptr,
                "AddChild takes a detached tree");
  SceneNode& c = *child;
  c.parent_ = this;
  children_.push_back(std::move(child));
  c.MarkTransformDirty();
  c.RefreshActiveFlagsSilently(activeInHierarchy_);
  if (world_ != nullptr) {
    c.SetWorldRecursive(world_);
    // Comes last, once the parent link, activity flags and world pointers are set throughout the
    // subtree.
    world_->OnTreeEntered(c);
  }
  return c;
}

void SceneNode::SetParent(SceneNode* parent, bool keepWorldPose) {
  SceneNode* target = parent;
  if (target == nullptr) {
    ENGINE_ASSERT(world_ != nullptr, "a detached node can only move under another node");
    target = world_->sceneRoot_.get();
  }
  ENGINE_ASSERT(!target->IsChildOf(*this), "a node cannot move under itself or its descendants");
  ENGINE_ASSERT(world_ == nullptr || target->world_ == world_, "a node cannot leave its world this way");
  if (target == parent_) {
    SetAsLastSibling();
    return;
  }
  // World values are computed through parent_, so they must be read before the node leaves its old
  // parent.
  const Vec3 position = GetPosition();
  const Quat rotation = GetRotation();
  const Vec3 scale = GetLossyScale();
  const bool entersWorld = world_ == nullptr && target->world_ != nullptr;

  std::unique_ptr<SceneNode> self;
  if (parent_ != nullptr) DetachFromParent(self);
  // A parentless node is owned by a pointer this method cannot reach, so it fails here; a detached
  // tree's root goes in through AddChild instead.
  ENGINE_ASSERT(self != nullptr, "only owned nodes can be re-parented");
  parent_ = target;
  target->children_.push_back(std::move(self));
  if (keepWorldPose) {
    const Vec3 parentScale = target->GetLossyScale();
    // World scale is divided per axis by the new parent's: 6 under a parent of 2 becomes 3. Where
    // the parent's axis is 0, the world value is kept to avoid dividing by zero.
    localScale_ = Vec3(parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                       parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                       parentScale.z != 0 ? scale.z / parentScale.z : scale.z);
    MarkTransformDirty();
    SetPositionAndRotation(position, rotation);
  } else {
    MarkTransformDirty();
  }
  if (entersWorld) {
    // RefreshActiveInHierarchy would not do here: a node already flagged active in its detached
    // tree would show no change, and the World would never be told that it entered.
    RefreshActiveFlagsSilently(target->activeInHierarchy_);
    SetWorldRecursive(target->world_);
    world_->OnTreeEntered(*this);
  } else {
    RefreshActiveInHierarchy(target->activeInHierarchy_);
  }
}

std::size_t SceneNode::GetSiblingIndex() const {
  if (parent_ == nullptr) return 0;
  const auto& siblings = parent_->children_;
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) return i;
  }
  return 0;
}

void SceneNode::SetSiblingIndex(std::size_t index) {
  if (parent_ == nullptr) return;
  auto& siblings = parent_->children_;
  const std::size_t from = GetSiblingIndex();
  const std::size_t to = std::min(index, siblings.size() - 1);
  // With A, B, C, D, moving B from 1 to 3 rotates [1, 4) left by one and gives A, C, D, B; moving
  // D from 3 to 1 rotates the same range right and gives A, D, B, C.
  if (from < to) {
    std::rotate(siblings.begin() + from, siblings.begin() + from + 1, siblings.begin() + to + 1);
  } else if (to < from) {
    std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
  }
}

void SceneNode::SetAsLastSibling() {
  if (parent_ != nullptr) SetSiblingIndex(parent_->children_.size() - 1);
}

// A node counts as a child of itself, which SetParent relies on to refuse a move under itself as
// well as under a descendant.
bool SceneNode::IsChildOf(const SceneNode& ancestor) const {
  for (const SceneNode* n = this; n != nullptr; n = n->parent_) {
    if (n == &ancestor) return true;
  }
  return false;
}

// GetParent hides the scene root, so for a node in a scene this stops at the topmost node below
// it.
SceneNode& SceneNode::GetRoot() {
  SceneNode* n = this;
  while (n->GetParent() != nullptr) n = n->GetParent();
  return *n;
}

// For "a/b" the first pass looks for "a" and leaves "b" for the next. An empty path gives this
// node. The first child of a matching name is taken without backtracking, so a later sibling of
// the same name is not tried.
SceneNode* SceneNode::FindChild(std::string_view path) const {
  const SceneNode* node = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    const SceneNode* next = nullptr;
    for (auto& child : node->children_) {
      if (child->name_ == part) {
        next = child.get();
        break;
      }
    }
    if (next == nullptr) return nullptr;
    node = next;
  }
  return const_cast<SceneNode*>(node);
}

// Searches depth first: a match deep inside the first child is returned before a direct second
// child of that name.
SceneNode* SceneNode::FindDescendant(std::string_view name) const {
  for (auto& child : children_) {
    if (child->name_ == name) return child.get();
    if (SceneNode* found = child->FindDescendant(name)) return found;
  }
  return nullptr;
}

// --- transform --------------------------------------------------------------------------------------------

namespace {

// A node's world matrix is affine (translations, rotations and scales): its inverse needs only the inverse of
// the 3×3 part, a third of the work of a general 4×4 inverse.
Mat4 InverseAffine(const Mat4& m) {
  const glm::mat3 linear = glm::inverse(glm::mat3(m));
  Mat4 inverse(linear);
  // The inverse translation is the old one, negated and passed through the inverse 3×3 part: scale
  // 2 with offset 4 gives scale 0.5 with offset -2, which takes 4 back to 0.
  inverse[3] = Vec4(-(linear * Vec3(m[3])), 1.0f);
  return inverse;
}

Vec3 InverseAffinePoint(const Mat4& m, const Vec3& world) {
  return glm::inverse(glm::mat3(m)) * (world - Vec3(m[3]));
}

}  // namespace

void SceneNode::MarkTransformDirty() {
  // The version rises on every call, even when the node is already dirty, but the early return
  // below leaves the descendants' versions alone in that case.
  ++transformVersion_;
  // A dirty node's descendants are dirty already, and no one has read their pose since.
  if (worldDirty_) return;
  worldDirty_ = true;
  for (auto& child : children_) child->MarkTransformDirty();
}

void SceneNode::UpdateWorldMatrix() const {
  if (!worldDirty_) return;
  Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_);
  local = glm::scale(local, localScale_);
  if (parent_ != nullptr) {
    // Cleaning the parent first means a clean node never has a dirty ancestor, the rule
    // MarkTransformDirty needs for its early return.
    parent_->UpdateWorldMatrix();
    localToWorld_ = parent_->localToWorld_ * local;
    // Rotation is carried as its own product of quaternions, so scale in the matrix never has to
    // be separated from it.
    worldRotation_ = parent_->worldRotation_ * localRotation_;
  } else {
    localToWorld_ = local;
    worldRotation_ = localRotation_;
  }
  worldDirty_ = false;
}

void SceneNode::SetLocalPosition(const Vec3& p) {
  localPosition_ = p;
  MarkTransformDirty();
}
void SceneNode::SetLocalRotation(const Quat& r) {
  localRotation_ = glm::normalize(r);
  MarkTransformDirty();
}
void SceneNode::SetLocalScale(const Vec3& s) {
  localScale_ = s;
  MarkTransformDirty();
}
Vec3 SceneNode::GetLocalEulerAngles() const { return EulerDegreesFromQuat(localRotation_); }

const Mat4& SceneNode::GetLocalToWorld() const {
  UpdateWorldMatrix();
  return localToWorld_;
}
Mat4 SceneNode::GetWorldToLocal() const { return InverseAffine(GetLocalToWorld()); }

Vec3 SceneNode::GetPosition() const { return Vec3(GetLocalToWorld()[3]); }
Quat SceneNode::GetRotation() const {
  UpdateWorldMatrix();
  return worldRotation_;
}
// Multiplies scales per axis up the tree and ignores rotation, so below a rotated child of an
// unevenly scaled parent it is only an approximation.
Vec3 SceneNode::GetLossyScale() const {
  return parent_ != nullptr ? parent_->GetLossyScale() * localScale_ : localScale_;
}
Vec3 SceneNode::GetEulerAngles() const { return EulerDegreesFromQuat(GetRotation()); }

void SceneNode::SetPosition(const Vec3& p) {
  // A scene root's parent is the identity: no inverse needed for the most common moves.
  if (parent_ != nullptr && !parent_->isSceneRoot_) {
    localPosition_ = InverseAffinePoint(parent_->GetLocalToWorld(), p);
  } else {
    localPosition_ = p;
  }
  MarkTransformDirty();
}

void SceneNode::SetRotation(const Quat& r) {
  // Solves parent × local = r for the local rotation; normalizing stops rounding errors from
  // building up.
  localRotation_ = parent_ != nullptr && !parent_->isSceneRoot_
                       ? glm::normalize(glm::inverse(parent_->GetRotation()) * r)
                       : glm::normalize(r);
  MarkTransformDirty();
}

void SceneNode::SetPositionAndRotation(const Vec3& p, const Quat& r) {
  SetPosition(p);
  SetRotation(r);
}

Vec3 SceneNode::TransformPoint(const Vec3& local) const { return Vec3(GetLocalToWorld() * Vec4(local, 1.0f)); }
Vec3 SceneNode::InverseTransformPoint(const Vec3& world) const {
  return InverseAffinePoint(GetLocalToWorld(), world);
}
Vec3 SceneNode::TransformDirection(const Vec3& local) const { return GetRotation() * local; }
Vec3 SceneNode::InverseTransformDirection(const Vec3& world) const { return glm::inverse(GetRotation()) * world; }
Vec3 SceneNode::Forward() const { return GetRotation() * Vec3(0, 0, 1); }
Vec3 SceneNode::Right() const { return GetRotation() * Vec3(1, 0, 0); }
Vec3 SceneNode::Up() const { return GetRotation() * Vec3(0, 1, 0); }

void SceneNode::LookAt(const Vec3& worldTarget, const Vec3& up) {
  SetRotation(LookRotation(worldTarget - GetPosition(), up));
}

// --- components -------------------------------------------------------------------------------------------

Component& SceneNode::AttachComponent(std::unique_ptr<Component> component, HookMask hooks) {
  ENGINE_ASSERT(component != nullptr && component->node_ == nullptr, "component already attached");
  Component& c = *component;
  c.node_ = this;
  c.hooks_ = hooks;
  components_.push_back(std::move(component));
  if (world_ != nullptr && activeInHierarchy_) {
    world_->AwakeComponent(c);
    // Activity is tested again because Awake may have switched the node off, and enabling must
    // then not follow.
    if (c.node_->activeInHierarchy_) world_->DeliverEnable(c);
  }
  return c;
}

// Erasing frees the component at once and runs no hooks here, so the reference is dead afterwards;
// a component of another node is ignored.
void SceneNode::RemoveComponent(Component& component) {
  auto it = std::find_if(components_.begin(), components_.end(), [&](auto& c) { return c.get() == &component; });
  if (it != components_.end()) components_.erase(it);
}

}  // namespace engine
