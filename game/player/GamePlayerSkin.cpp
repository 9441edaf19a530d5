/*
 * Turns named animation events into game actions: the impact moment is passed up to the player,
 * and the trail events switch a node on or off. Register publishes those methods by name beside
 * the node references.
 */
#include "game/player/GamePlayerSkin.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/SceneNode.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/player/GamePlayer.h"

namespace isles {

namespace {

// An empty reference is skipped, so a skin that lacks a trail takes the same calls without effect.
void SetShown(const engine::Ref<engine::SceneNode>& node, bool shown) {
  if (engine::SceneNode* n = node.Get()) n->SetActive(shown);
}

}  // namespace

engine::AnimationController* GamePlayerSkin::animator() {
  // Only a successful search is kept; with no controller found, the next call searches again.
  if (!mAnimator) mAnimator = GetNode().GetComponentInChildren<engine::AnimationController>(true);
  return mAnimator.Get();
}

void GamePlayerSkin::Hit() {
  // The player is looked up at each hit, so a skin with no player above it lands nothing.
  if (GamePlayer* player = GetNode().GetComponentInParent<GamePlayer>()) player->ScanToHit();
}

void GamePlayerSkin::ShowAxeTrail() { SetShown(axeTrail, true); }
void GamePlayerSkin::HideAxeTrail() { SetShown(axeTrail, false); }
void GamePlayerSkin::ShowPickaxeTrail() { SetShown(pickaxeTrail, true); }
void GamePlayerSkin::HidePickaxeTrail() { SetShown(pickaxeTrail, false); }

void GamePlayerSkin::Register(engine::TypeRegistry& types) {
  types.ComponentClass<GamePlayerSkin>("GamePlayerSkin")
      .Field("productParent", &GamePlayerSkin::productParent)
      .Field("axe", &GamePlayerSkin::axe)
      .Field("axeTrail", &GamePlayerSkin::axeTrail)
      .Field("pickaxe", &GamePlayerSkin::pickaxe)
      .Field("pickaxeTrail", &GamePlayerSkin::pickaxeTrail)
      .Method("Hit", &GamePlayerSkin::Hit)
      .Method("ShowAxeTrail", &GamePlayerSkin::ShowAxeTrail)
      .Method("HideAxeTrail", &GamePlayerSkin::HideAxeTrail)
      .Method("ShowPickaxeTrail", &GamePlayerSkin::ShowPickaxeTrail)
      .Method("HidePickaxeTrail", &GamePlayerSkin::HidePickaxeTrail);
}

}  // namespace isles
