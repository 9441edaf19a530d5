#pragma once
// CharacterCreator: makes sure, when the scene is created, that a player exists and is fit to move. It
// finds the node tagged "Player" (or creates one named "Player" from `prefab`, with the field overrides
// applied), has `vCamPlayer` follow it, and gives it what it lacks: an animation controller (with
// `animatorController` when set, no root motion), a physics body that only moves across the ground (no
// rotation, no vertical motion), an upright capsule as tall as its models, and a copy of every other
// component of this node that it has no component of. Then it switches its own node off, so those
// components stay templates.
#include "engine/anim/AnimationControllerAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TemplateRef.h"

namespace engine {
class TypeRegistry;
class VirtualCamera;
}  // namespace engine

namespace isles {

class CharacterCreator : public engine::Component {
 public:
  static constexpr const char* kPlayerTag = "Player";
  static constexpr const char* kPlayerName = "Player";

  engine::TemplateRef<engine::SceneNode> prefab;
  engine::Ref<engine::VirtualCamera> vCamPlayer;
  engine::Ref<engine::AnimationControllerAsset> animatorController;

  void Awake() override;

  static void Register(engine::TypeRegistry& types);

 private:
  engine::SceneNode* FindOrCreatePlayer();
  void EnsureAnimationController(engine::SceneNode& player);
  static void EnsureBody(engine::SceneNode& player);
  static void EnsureCollider(engine::SceneNode& player);
  void CopyMissingComponents(engine::SceneNode& player);
};

}  // namespace isles
