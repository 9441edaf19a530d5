#pragma once
// SceneNode: an entity of the scene — name, tag, layer, active flags, a transform, ordered children and
// attached components.
//
// Ownership: a node owns its children and its components (unique_ptr). The World owns a hidden scene root;
// nodes under it are "in the world" and get the lifecycle hooks. A node tree that is not under the scene root
// (a template, a scene being loaded) is detached: its components are plain data and no hook runs on them
// until the tree is attached with World::Attach.
//
// Transforms: local position/rotation/scale; world matrices are cached and recomputed lazily when a node or an
// ancestor moved. Never keep a SceneNode* across frames; keep a Ref<SceneNode>.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class World;

class SceneNode final : public Object {
 public:
  static std::unique_ptr<SceneNode> CreateDetached(std::string name);
  ~SceneNode() override;

  // --- identity -----------------------------------------------------------------------------------------
  const std::string& GetName() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& GetTag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int GetLayer() const { return layer_; }
  void SetLayer(int layer);
  World* GetWorld() const { return world_; }
  bool IsInWorld() const { return world_ != nullptr; }

  // --- activity -----------------------------------------------------------------------------------------
  bool IsActiveSelf() const { return activeSelf_; }
  bool IsActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // --- hierarchy ----------------------------------------------------------------------------------------
  SceneNode* GetParent() const;  // nullptr for scene roots and detached roots
  // Moves this node under `parent` (nullptr: the scene root), as its last child. Keeps the world pose when
  // `keepWorldPose`, else keeps the local values.
  void SetParent(SceneNode* parent, bool keepWorldPose = true);
  // Takes ownership of a detached tree and makes it the last child (no hooks run on a detached parent).
  SceneNode& AddChild(std::unique_ptr<SceneNode> child);
  std::size_t GetChildCount() const { return children_.size(); }
  SceneNode& GetChild(std::size_t index) const;
  std::size_t GetSiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const SceneNode& ancestor) const;  // true for the node itself too
  SceneNode& GetRoot();                             // the topmost node below the scene root
  // A child by relative path ("a/b/c"), inactive children included.
  SceneNode* FindChild(std::string_view path) const;
  // A descendant (the node itself excluded) by name, depth first, inactive included.
  SceneNode* FindDescendant(std::string_view name) const;

  // --- transform ----------------------------------------------------------------------------------------
  const Vec3& GetLocalPosition() const { return localPosition_; }
  const Quat& GetLocalRotation() const { return localRotation_; }
  const Vec3& GetLocalScale() const { return localScale_; }
  Vec3 GetLocalEulerAngles() const;
  void SetLocalPosition(const Vec3& p);
  void SetLocalRotation(const Quat& r);
  void SetLocalScale(const Vec3& s);
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(QuatFromEulerDegrees(degrees)); }

  Vec3 GetPosition() const;
  Quat GetRotation() const;
  Vec3 GetLossyScale() const;
  Vec3 GetEulerAngles() const;
  void SetPosition(const Vec3& p);
  void SetRotation(const Quat& r);
  void SetEulerAngles(const Vec3& degrees) { SetRotation(QuatFromEulerDegrees(degrees)); }
  void SetPositionAndRotation(const Vec3& p, const Quat& r);

  const Mat4& GetLocalToWorld() const;
  Mat4 GetWorldToLocal() const;
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const;
  Vec3 InverseTransformDirection(const Vec3& world) const;
  Vec3 Forward() const;
  Vec3 Right() const;
  Vec3 Up() const;
  void LookAt(const Vec3& worldTarget, const Vec3& up = Vec3(0, 1, 0));
  void Translate(const Vec3& worldDelta) { SetPosition(GetPosition() + worldDelta); }
  // Bumped whenever this node's world pose may have changed (itself or an ancestor moved).
  std::uint32_t GetTransformVersion() const { return transformVersion_; }

  // --- components ---------------------------------------------------------------------------------------
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    AttachComponent(std::move(component), HookMaskOf<T>());
    return ref;
  }
  // For creation by class name (reflection): the caller supplies the class's hook mask.
  Component& AttachComponent(std::unique_ptr<Component> component, HookMask hooks);

  std::size_t GetComponentCount() const { return components_.size(); }
  Component& GetComponentAt(std::size_t index) const { return *components_[index]; }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_) {
      if (c->IsDestroyRequested()) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (auto& c : components_) {
      if (c->IsDestroyRequested()) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
  }
  // The node's own component, else the nearest ancestor's.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const SceneNode* n = this; n != nullptr; n = n->GetParent()) {
      if (!includeInactive && !n->activeInHierarchy_) continue;
      if (T* t = n->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  // Depth first, the node itself first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& child : children_) {
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
  }

  // Tree-order walk (pre-order) of this node and its descendants.
  template <class F>
  void Walk(F&& visit, bool includeInactive = true) {
    if (!includeInactive && !activeInHierarchy_) return;
    visit(*this);
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->Walk(visit, includeInactive);
  }

 private:
  friend class World;
  friend class Component;
  explicit SceneNode(std::string name);

  void MarkTransformDirty();
  void UpdateWorldMatrix() const;
  void RefreshActiveInHierarchy(bool parentActive);
  void RefreshActiveFlagsSilently(bool parentActive);
  void DeliverDeactivation();
  void SetWorldRecursive(World* world);
  void DetachFromParent(std::unique_ptr<SceneNode>& out);
  void RemoveComponent(Component& component);  // called by the world when a destroyed component goes

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  World* world_ = nullptr;
  bool isSceneRoot_ = false;
  bool endedWithWorld_ = false;  // emptied by the world's end, waiting to leave the scene's list
  SceneNode* parent_ = nullptr;  // owner; valid because the parent owns this node
  std::vector<std::unique_ptr<SceneNode>> children_;
  std::vector<std::unique_ptr<Component>> components_;

  Vec3 localPosition_{0.0f};
  Quat localRotation_ = kIdentityRotation;
  Vec3 localScale_{1.0f};
  mutable Mat4 localToWorld_{1.0f};
  mutable Quat worldRotation_ = kIdentityRotation;
  mutable bool worldDirty_ = true;
  std::uint32_t transformVersion_ = 0;
};

}  // namespace engine
