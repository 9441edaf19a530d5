#pragma once
// TransformExtensions: small operations on scene nodes — the nearest of a list, the local extent of a node
// and its meshes, and clearing a node's children. Distances in world units.
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneNode.h"
#include "engine/render/Bounds.h"

namespace isles {

class TransformExtensions {
 public:
  TransformExtensions() = delete;

  // The element whose node's world position is nearest to `position` (3D distance); the earlier one on a
  // tie; a null element for an empty list. T is a node or component pointer or Ref; gone ones are skipped.
  template <class T>
  static T GetClosestObject(const std::vector<T>& list, const engine::Vec3& position);

  // The box, in `t`'s local space, around t's origin and the two opposite corners (centre ± half-extents)
  // of every mesh's own box on t and its descendants. Only two corners per mesh are taken, so a rotated
  // child can stick out of the box; the stacks are laid out by exactly this box.
  static engine::Bounds GetLocalBoundsForObject(const engine::SceneNode& t);

  // Detaches every child at once (the node has none afterwards); they are destroyed at the end of the frame.
  static void DestroyAllChildren(engine::SceneNode& node);
  static void DestroyAllChildrenImmediate(engine::SceneNode& node);

 private:
  static const engine::SceneNode* NodeOf(const engine::SceneNode* node) { return node; }
  static const engine::SceneNode* NodeOf(const engine::Component* component) {
    return component != nullptr ? &component->GetNode() : nullptr;
  }
  template <class U>
  static const engine::SceneNode* NodeOf(const engine::Ref<U>& ref) {
    return NodeOf(static_cast<std::conditional_t<std::is_same_v<U, engine::SceneNode>, const engine::SceneNode*,
                                                 const engine::Component*>>(ref.Get()));
  }
};

template <class T>
T TransformExtensions::GetClosestObject(const std::vector<T>& list, const engine::Vec3& position) {
  const T* best = nullptr;
  float bestDistance = 0.0f;
  for (const T& element : list) {
    const engine::SceneNode* node = NodeOf(element);
    if (node == nullptr) continue;
    const float d = glm::distance(node->GetPosition(), position);
    if (best == nullptr || d < bestDistance) {
      best = &element;
      bestDistance = d;
    }
  }
  return best != nullptr ? *best : T{};
}

}  // namespace isles
