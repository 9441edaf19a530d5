#pragma once
// CanvasGroup: settings for a whole UI subtree — an alpha multiplied into everything below, whether the
// buttons below take clicks, and whether the graphics below catch screen points at all. Groups nest: alphas
// multiply and any group that says no wins, up to a group that ignores the groups above it.
#include "engine/core/Component.h"

namespace engine {

class SceneNode;
class TypeRegistry;

class CanvasGroup : public Component {
 public:
  static void Register(TypeRegistry& types);

  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // The product of the alphas of the enabled groups on `node` and above it.
  static float AlphaAt(const SceneNode& node);
  static bool InteractableAt(const SceneNode& node);
  static bool BlocksRaycastsAt(const SceneNode& node);

  void Awake() override;
};

}  // namespace engine
