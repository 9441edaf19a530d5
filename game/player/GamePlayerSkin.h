#pragma once
// GamePlayerSkin: the visual model of one skin — the node carried products stack under, the axe and pickaxe
// with their swing trails, and the animation controller. Its animation clips call Hit and the trail methods
// by name at the moments the clip marks; Hit lands the swing of the GamePlayer above it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AnimationController;
class SceneNode;
class TypeRegistry;
}  // namespace engine

namespace isles {

class GamePlayerSkin : public engine::Component {
 public:
  engine::Ref<engine::SceneNode> productParent;
  engine::Ref<engine::SceneNode> axe;
  engine::Ref<engine::SceneNode> axeTrail;
  engine::Ref<engine::SceneNode> pickaxe;
  engine::Ref<engine::SceneNode> pickaxeTrail;

  // The controller on the skin's node or below it, fetched on first use and kept; null when there is none.
  engine::AnimationController* animator();

  void Hit();
  void ShowAxeTrail();
  void HideAxeTrail();
  void ShowPickaxeTrail();
  void HidePickaxeTrail();

  static void Register(engine::TypeRegistry& types);

 private:
  engine::Ref<engine::AnimationController> mAnimator;
};

}  // namespace isles
