/*
 * Awake obtains one player node and passes it through steps that mostly add only what is absent,
 * so a player placed in the scene keeps its own body and collider. The animation controller is the
 * exception: its settings are written even when it already exists. Copying comes last, so a
 * physics body on this node is not copied over the one just ensured. When no player can be had,
 * Awake stops early and this node stays active.
 */
#include "game/world/CharacterCreator.h"

#include <algorithm>
#include <vector>

#include "config/ConfigurableExtensions.h"
#include "engine/anim/AnimationController.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"

namespace isles {

void CharacterCreator::Awake() {
  engine::SceneNode* player = FindOrCreatePlayer();
  if (player == nullptr) return;
  if (engine::VirtualCamera* camera = vCamPlayer.Get()) camera->follow = player;
  EnsureAnimationController(*player);
  EnsureBody(*player);
  EnsureCollider(*player);
  CopyMissingComponents(*player);
  GetNode().SetActive(false);
}

engine::SceneNode* CharacterCreator::FindOrCreatePlayer() {
  // A tagged node already in the scene wins, and the prefab is then not instantiated.
  if (engine::SceneNode* existing = GetWorld()->FindWithTag(kPlayerTag)) return existing;
  engine::SceneNode* created = ConfigurableExtensions::MoxaInstantiate(*this, prefab, nullptr);
  if (created == nullptr) {
    engine::Log::Warning("world", "CharacterCreator on '" + GetNode().GetName() +
                                      "' found no player and has no template to make one");
    return nullptr;
  }
  // The tag makes later searches find this node instead of creating a second player, and trigger
  // code recognises the player by it.
  created->SetTag(kPlayerTag);
  created->SetName(kPlayerName);
  return created;
}

void CharacterCreator::EnsureAnimationController(engine::SceneNode& player) {
  auto* animator = player.GetComponent<engine::AnimationController>();
  if (animator == nullptr) animator = &player.AddComponent<engine::AnimationController>();
  // With no asset set, an existing controller keeps the one it has.
  if (animatorController) animator->SetController(animatorController);
  animator->applyRootMotion = false;
}

void CharacterCreator::EnsureBody(engine::SceneNode& player) {
  // An existing body keeps its own constraints; the freezes below apply only to a new one.
  if (player.GetComponent<engine::PhysicsBody>() != nullptr) return;
  auto& body = player.AddComponent<engine::PhysicsBody>();
  body.SetFreezeRotation(glm::bvec3(true, true, true));
  body.SetFreezePosition(glm::bvec3(false, true, false));
}

void CharacterCreator::EnsureCollider(engine::SceneNode& player) {
  if (player.GetComponent<engine::Collider>() != nullptr) return;
  std::vector<engine::MeshRenderer*> renderers;
  player.GetComponentsInChildren(renderers);
  // Starting from 0 gives a player without renderers a height of 0. For a player standing at world
  // height 0, model tops at 1.2 and 1.8 give height 1.8 and centre 0.9, so the capsule reaches
  // from the ground to the highest top.
  float height = 0.0f;
  for (const engine::MeshRenderer* renderer : renderers)
    height = std::max(height, renderer->GetWorldBounds().Max().y);
  auto& capsule = player.AddComponent<engine::CapsuleCollider>();
  capsule.SetAxis(1);
  capsule.SetHeight(height);
  capsule.SetCenter({0.0f, height * 0.5f, 0.0f});
}

void CharacterCreator::CopyMissingComponents(engine::SceneNode& player) {
  const engine::TypeRegistry& types = engine::TypeRegistry::Global();
  engine::SceneNode& own = GetNode();
  for (std::size_t i = 0; i < own.GetComponentCount(); ++i) {
    engine::Component& source = own.GetComponentAt(i);
    // Copying this component too would put a creator on the player.
    if (&source == this || source.IsDestroyRequested()) continue;
    const engine::ClassInfo* info = types.ClassOf(source);
    if (info == nullptr || !info->CanCreate()) {
      engine::Log::Warning("world", "CharacterCreator cannot copy an unregistered component to the player");
      continue;
    }
    bool present = false;
    // The player's count is read afresh for each source because AddTo may have grown it; a second
    // template of the same class therefore finds the first one's copy and is skipped.
    for (std::size_t j = 0; j < player.GetComponentCount() && !present; ++j) {
      engine::Component& existing = player.GetComponentAt(j);
      present = !existing.IsDestroyRequested() && info->Cast(existing) != nullptr;
    }
    if (present) continue;
    engine::Component& copy = info->AddTo(player);
    for (const engine::FieldInfo* field : info->Fields()) {
      // Non-public fields are left as the new component initialised them.
      if (field->IsPublic()) field->CopyValue(copy, source);
    }
  }
}

void CharacterCreator::Register(engine::TypeRegistry& types) {
  types.ComponentClass<CharacterCreator>("CharacterCreator")
      .Field("prefab", &CharacterCreator::prefab)
      .Field("vCamPlayer", &CharacterCreator::vCamPlayer)
      .Field("animatorController", &CharacterCreator::animatorController);
}

}  // namespace isles
