#pragma once
// Instantiate: copies of templates and of live subtrees.
//
// Every node (name, tag, layer, active flag, local transform) and every component (enabled flag and every
// registered field, public or not) is copied; unregistered members keep their constructor's values. Every
// node or component reference that points into the copied subtree is remapped to the copy; references to
// anything outside stay as they are. The copy is attached to the current world before the call returns, so
// Awake of its components (on active nodes) has run; Start runs at the next frame as usual.
// Component classes in the copied tree must be registered (a programming error otherwise).
//
//   SceneNode& tree = Instantiate(*treeTemplate, &island);                 // the template's local placement
//   Actor* actor = Instantiate(actorPrefab, spawnPosition, spawnRotation); // TemplateRef<Actor>
//   ImageElement& ring = Instantiate(*progressImage, &progressImage->GetNode().GetParent());
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/SceneNode.h"
#include "engine/reflect/Template.h"
#include "engine/reflect/TemplateRef.h"

namespace engine {

class TypeRegistry;

// A detached copy of `source` and its subtree (no world, no hooks run), references remapped as above.
std::unique_ptr<SceneNode> CloneDetached(const SceneNode& source, const TypeRegistry& registry);

// Under `parent` (nullptr: a scene root), keeping the source's local position, rotation and scale.
SceneNode& Instantiate(const Template& source, SceneNode* parent = nullptr);
// At a world position and rotation, under `parent` (nullptr: a scene root); the local scale is kept.
SceneNode& Instantiate(const Template& source, const Vec3& position, const Quat& rotation,
                       SceneNode* parent = nullptr);
// A live (or detached) subtree. Under a parent it keeps the source's local placement; without one it is a
// scene root at the source's world pose (for a detached source the two are the same).
SceneNode& Instantiate(const SceneNode& source, SceneNode* parent = nullptr);
SceneNode& Instantiate(const SceneNode& source, const Vec3& position, const Quat& rotation,
                       SceneNode* parent = nullptr);

// The copy of `source`'s whole node subtree; returns the copy's counterpart of `source`.
template <class T>
requires std::is_base_of_v<Component, T> T& Instantiate(const T& source, SceneNode* parent = nullptr);

// Typed templates: the T on the copy's root (the SceneNode for TemplateRef<SceneNode>). An empty reference
// logs a warning and creates nothing.
template <class T>
T* Instantiate(const TemplateRef<T>& source, SceneNode* parent = nullptr);
template <class T>
T* Instantiate(const TemplateRef<T>& source, const Vec3& position, const Quat& rotation,
               SceneNode* parent = nullptr);

// --- templates --------------------------------------------------------------------------------------------

namespace reflect_detail {
// The component of the copy that sits where `source` sits in the original subtree rooted at `sourceRoot`.
Component& Counterpart(const SceneNode& sourceRoot, const Component& source, SceneNode& copyRoot);
template <class T>
T* RootPart(SceneNode& root) {
  if constexpr (std::is_same_v<T, SceneNode>) {
    return &root;
  } else {
    T* part = root.GetComponent<T>();
    if (part == nullptr) Log::Warning("reflect", "instantiated template has no such component on its root");
    return part;
  }
}
}  // namespace reflect_detail

template <class T>
requires std::is_base_of_v<Component, T> T& Instantiate(const T& source, SceneNode* parent) {
  const SceneNode& sourceRoot = source.GetNode();
  SceneNode& copy = Instantiate(sourceRoot, parent);
  return static_cast<T&>(reflect_detail::Counterpart(sourceRoot, source, copy));
}

template <class T>
T* Instantiate(const TemplateRef<T>& source, SceneNode* parent) {
  if (!source) {
    Log::Warning("reflect", "Instantiate of an empty template reference");
    return nullptr;
  }
  return reflect_detail::RootPart<T>(Instantiate(*source, parent));
}

template <class T>
T* Instantiate(const TemplateRef<T>& source, const Vec3& position, const Quat& rotation, SceneNode* parent) {
  if (!source) {
    Log::Warning("reflect", "Instantiate of an empty template reference");
    return nullptr;
  }
  return reflect_detail::RootPart<T>(Instantiate(*source, position, rotation, parent));
}

}  // namespace engine
