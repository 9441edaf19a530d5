/*
 * Answers alpha, click and raycast queries by walking from a node to the root on each call, with
 * no cached results. ForEachGroupAbove decides which groups count, and the callers' lambdas
 * combine their values. It finds groups through the RectTransform link that Awake sets.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneNode.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Visits the enabled groups from `node` upwards until one ignores the groups above it; stops early when
// `visit` returns false.
template <class F>
void ForEachGroupAbove(const SceneNode& node, F&& visit) {
  for (const SceneNode* n = &node; n != nullptr; n = n->GetParent()) {
    const RectTransform* rect = RectTransform::Of(*n);
    const CanvasGroup* group = rect != nullptr ? rect->GetCanvasGroup() : nullptr;
    // A disabled group is passed over entirely, so its ignoreParentGroups does not end the walk
    // either.
    if (group == nullptr || !group->IsEnabled()) continue;
    // The group that ignores its parents still counts itself. Going up, alphas 0.5, 0.8 (ignoring)
    // and 0.1 give 0.4.
    if (!visit(*group) || group->ignoreParentGroups) return;
  }
}

}  // namespace

float CanvasGroup::AlphaAt(const SceneNode& node) {
  float alpha = 1.0f;
  ForEachGroupAbove(node, [&](const CanvasGroup& g) {
    alpha *= g.alpha;
    return true;
  });
  return alpha;
}

bool CanvasGroup::InteractableAt(const SceneNode& node) {
  bool result = true;
  // The assignment is also the return value, so the first false ends the walk and stands as the
  // result.
  ForEachGroupAbove(node, [&](const CanvasGroup& g) { return result = g.interactable; });
  return result;
}

bool CanvasGroup::BlocksRaycastsAt(const SceneNode& node) {
  bool result = true;
  ForEachGroupAbove(node, [&](const CanvasGroup& g) { return result = g.blocksRaycasts; });
  return result;
}

void CanvasGroup::Awake() {
  if (RectTransform* rect = RectTransform::Of(GetNode()); rect != nullptr && !rect->canvasGroup_)
    rect->canvasGroup_ = this;
}

void CanvasGroup::Register(TypeRegistry& types) {
  types.ComponentClass<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

}  // namespace engine
